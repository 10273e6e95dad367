# The sounds as the page gets them. The short ones go in the first download as they are. The
# long ones (over STREAMED_OVER bytes: the music and the ambient loops) come in the background
# after the game has started, as files of their own under STREAMS (music over MP3_OVER bytes as
# 64 kbit/s MP3 when an encoder is given, the rest as WAV); the first download holds only a
# NAME.streamed file in their place, saying where the sound is and how long it lasts.
#   cmake -DFROM=<rendered sounds> -DTO=<packaged sounds> -DSTREAMS=<page's sound folder>
#         -DSTREAMED_OVER=<bytes> -DMP3_OVER=<bytes> [-DLAME=<lame>] -P WebSounds.cmake
file(REMOVE_RECURSE ${TO} ${STREAMS})
file(GLOB_RECURSE clips RELATIVE ${FROM} ${FROM}/*.wav)

# A little-endian number of `bytes` bytes at `offset` of the hex text `hex`.
function(read_le hex offset bytes out)
    set(value 0)
    math(EXPR last "${offset} + ${bytes} - 1")
    foreach(i RANGE ${last} ${offset} -1)
        math(EXPR at "${i} * 2")
        string(SUBSTRING "${hex}" ${at} 2 byte)
        math(EXPR value "${value} * 256 + 0x${byte}")
    endforeach()
    set(${out} ${value} PARENT_SCOPE)
endfunction()

foreach(clip IN LISTS clips)
    get_filename_component(dir ${TO}/${clip} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(SIZE ${FROM}/${clip} bytes)
    if(NOT bytes GREATER STREAMED_OVER)
        file(COPY ${FROM}/${clip} DESTINATION ${dir})
        continue()
    endif()
    # The clips are plain 44-byte-headed PCM files (tools/sfxsynth writes them so).
    file(READ ${FROM}/${clip} head HEX LIMIT 44)
    string(SUBSTRING "${head}" 0 8 riff)
    string(SUBSTRING "${head}" 16 8 wave)
    string(SUBSTRING "${head}" 72 8 data)
    if(NOT riff STREQUAL "52494646" OR NOT wave STREQUAL "57415645" OR NOT data STREQUAL "64617461")
        message(FATAL_ERROR "${clip} is not a plain PCM WAVE file")
    endif()
    read_le("${head}" 22 2 channels)
    read_le("${head}" 24 4 rate)
    read_le("${head}" 34 2 bits)
    read_le("${head}" 40 4 dataBytes)
    math(EXPR frames "${dataBytes} / (${channels} * ${bits} / 8)")
    string(REGEX REPLACE "\\.wav$" "" name ${clip})
    get_filename_component(streamDir ${STREAMS}/${clip} DIRECTORY)
    file(MAKE_DIRECTORY ${streamDir})
    if(LAME AND bytes GREATER MP3_OVER)
        set(url sounds/${name}.mp3)
        execute_process(COMMAND ${LAME} --quiet -m m -b 64 ${FROM}/${clip} ${STREAMS}/${name}.mp3 RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "lame could not compress ${clip}")
        endif()
    else()
        set(url sounds/${clip})
        file(COPY ${FROM}/${clip} DESTINATION ${streamDir})
    endif()
    file(WRITE ${TO}/${name}.streamed
         "{\"url\": \"${url}\", \"sampleRate\": ${rate}, \"channels\": ${channels}, \"frames\": ${frames}}\n")
endforeach()
file(TOUCH ${TO}/.packed)
