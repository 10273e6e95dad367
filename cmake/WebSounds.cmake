# The sounds as the page downloads them: the long ones (music, over LONGER_THAN bytes) as MP3,
# which the page decodes back to the same WAV files before the game starts; the short ones as
# they are. Without an encoder every clip stays WAV.
#   cmake -DFROM=<rendered sounds> -DTO=<packaged sounds> -DLONGER_THAN=<bytes> [-DLAME=<lame>] -P WebSounds.cmake
file(REMOVE_RECURSE ${TO})
file(GLOB_RECURSE clips RELATIVE ${FROM} ${FROM}/*.wav)
foreach(clip IN LISTS clips)
    get_filename_component(dir ${TO}/${clip} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(SIZE ${FROM}/${clip} bytes)
    if(LAME AND bytes GREATER LONGER_THAN)
        string(REGEX REPLACE "\\.wav$" ".mp3" compressed ${TO}/${clip})
        execute_process(COMMAND ${LAME} --quiet -m m -b 64 ${FROM}/${clip} ${compressed} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "lame could not compress ${clip}")
        endif()
    else()
        file(COPY ${FROM}/${clip} DESTINATION ${dir})
    endif()
endforeach()
file(TOUCH ${TO}/.packed)
