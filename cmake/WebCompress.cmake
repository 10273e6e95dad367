# Writes NAME.gz (and NAME.br with a brotli tool) beside every compressible file of the page
# that is newer than them: text, the wasm, the packaged content and the WAV sounds; not the PNG
# and MP3 files, which are compressed already.
#   cmake -DDIR=<page> -DGZIP=<gzip> [-DBROTLI=<brotli>] -P WebCompress.cmake
file(GLOB_RECURSE files ${DIR}/*.html ${DIR}/*.js ${DIR}/*.wasm ${DIR}/*.data ${DIR}/*.svg
     ${DIR}/*.webmanifest ${DIR}/*.json ${DIR}/*.wav)
foreach(file IN LISTS files)
    if(NOT EXISTS ${file}.gz OR ${file} IS_NEWER_THAN ${file}.gz)
        execute_process(COMMAND ${GZIP} -9 -n -k -f ${file} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "gzip could not compress ${file}")
        endif()
    endif()
    if(BROTLI AND (NOT EXISTS ${file}.br OR ${file} IS_NEWER_THAN ${file}.br))
        execute_process(COMMAND ${BROTLI} -f -q 11 -o ${file}.br ${file} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "brotli could not compress ${file}")
        endif()
    endif()
endforeach()
