# Installs the build into a fresh folder and checks what landed there: the
# program, its libraries (all found through the program's run path), the
# guide, the icon, the desktop entry and the project file's MIME type.
#   cmake -DBUILD=<build folder> -DPREFIX=<empty folder> -P install_check.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(wanted bin/orvanta share/orvanta/guide/index.html share/orvanta/guide/data-to-fit.html
        share/applications/orvanta.desktop
        share/icons/hicolor/scalable/apps/orvanta.svg share/mime/packages/orvanta.xml)
  if(NOT wanted IN_LIST installed)
    message(FATAL_ERROR "not installed: ${wanted} (installed: ${installed})")
  endif()
endforeach()
foreach(library brcplatform brclog brcmath brcrannum brcdist tallydoc brcapp brcgraph)
  set(found "")
  foreach(f ${installed})
    if(f MATCHES "/orvanta/lib${library}\\.so$")
      set(found ${f})
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "library lib${library}.so not installed")
  endif()
endforeach()

# Every library the installed program needs is found, ours from the install.
execute_process(COMMAND ldd ${PREFIX}/bin/orvanta OUTPUT_VARIABLE needed RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR needed MATCHES "not found")
  message(FATAL_ERROR "the installed program misses libraries:\n${needed}")
endif()
string(REGEX MATCHALL "libbrc[a-z]*\\.so => [^ ]*" ours "${needed}")
foreach(line ${ours})
  if(NOT line MATCHES "=> ${PREFIX}/")
    message(FATAL_ERROR "taken from outside the install: ${line}")
  endif()
endforeach()

file(READ ${PREFIX}/share/applications/orvanta.desktop desktop)
if(NOT desktop MATCHES "MimeType=application/x-orvanta-project;" OR NOT desktop MATCHES "Exec=orvanta %f")
  message(FATAL_ERROR "the desktop entry does not open projects: ${desktop}")
endif()
file(READ ${PREFIX}/share/mime/packages/orvanta.xml mime)
if(NOT mime MATCHES "<glob pattern=\"\\*\\.ovp\"/>")
  message(FATAL_ERROR "the MIME type does not name .ovp: ${mime}")
endif()
file(REMOVE_RECURSE ${PREFIX})
