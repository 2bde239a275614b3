# cmake -DBUILD_DIR=... -DPREFIX=... -DPROGRAM_DIR=... -DDESKTOP_FILE_VALIDATE=...
#       -DAPPSTREAMCLI=... -DUPDATE_MIME_DATABASE=... -P CheckInstall.cmake
# Installs the build into a fresh PREFIX and checks what a desktop needs of it.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
  bin/plyvanto
  ${PROGRAM_DIR}/plyvanto ${PROGRAM_DIR}/config ${PROGRAM_DIR}/needplayer ${PROGRAM_DIR}/plyvanto-render
  ${PROGRAM_DIR}/options/option.pvo ${PROGRAM_DIR}/options/mk.pvo ${PROGRAM_DIR}/help/INDEX.HTM
  ${PROGRAM_DIR}/demo.swf ${PROGRAM_DIR}/logo.swf
  share/applications/plyvanto.desktop
  share/mime/packages/plyvanto.xml
  share/metainfo/org.plyvanto.plyvanto.metainfo.xml
  share/thumbnailers/plyvanto.thumbnailer)
foreach(size 16 24 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/plyvanto.png)
endforeach()
foreach(file ${expected})
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "missing after install: ${file}")
  endif()
endforeach()

execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${PREFIX}/share/applications/plyvanto.desktop RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed desktop entry is not valid")
endif()

execute_process(COMMAND ${APPSTREAMCLI} validate --no-net ${PREFIX}/share/metainfo/org.plyvanto.plyvanto.metainfo.xml
                RESULT_VARIABLE result OUTPUT_VARIABLE report)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the installed metainfo is not valid: ${report}")
endif()

# The MIME definition is read by the MIME database and gives the film type.
execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${PREFIX}/share/mime RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "rror")
  message(FATAL_ERROR "update-mime-database refused the MIME definition: ${errors}")
endif()
if(NOT EXISTS ${PREFIX}/share/mime/application/vnd.adobe.flash.movie.xml)
  message(FATAL_ERROR "the MIME database has no application/vnd.adobe.flash.movie")
endif()

# The thumbnailer's command line, as a file manager runs it, makes a PNG.
file(STRINGS ${PREFIX}/share/thumbnailers/plyvanto.thumbnailer exec REGEX "^Exec=")
string(REGEX REPLACE "^Exec=" "" exec "${exec}")
set(thumbnail ${PREFIX}/thumbnail.png)
string(REPLACE "%s" "128" exec "${exec}")
string(REPLACE "%i" "${PREFIX}/${PROGRAM_DIR}/demo.swf" exec "${exec}")
string(REPLACE "%o" "${thumbnail}" exec "${exec}")
separate_arguments(command UNIX_COMMAND "${exec}")
execute_process(COMMAND ${command} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0 OR NOT EXISTS ${thumbnail})
  message(FATAL_ERROR "the thumbnailer made no thumbnail: ${exec} gave ${result}")
endif()
file(READ ${thumbnail} signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "the thumbnail is no PNG picture")
endif()
