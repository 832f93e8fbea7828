# The Windows package: quillmark-VERSION-windows-x64.zip, made by
# `cpack -G ZIP` in a Windows build folder. Unpacked anywhere, the folder
# holds the programs, Qt's DLLs with the platform plugins, the C++ runtime
# of the compiler, the README, the licence, and the licence texts of Qt and
# of the runtime with where their source is. No installer, no registry.

set(CPACK_PACKAGE_NAME "quillmark")
set(CPACK_PACKAGE_VENDOR "Quillmark")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for the front-end menu table inside gta-vc.exe")
set(CPACK_PACKAGE_FILE_NAME "quillmark-${PROJECT_VERSION}-windows-x64")
set(CPACK_GENERATOR "ZIP")
# One folder in the zip, named as the zip, so that unpacking makes no mess.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

if(QUILLMARK_BUILD_APP)
  find_package(Qt6 REQUIRED COMPONENTS Widgets)
  # The window draws with the windows platform; quillmark-preview and
  # quillmark-check draw offscreen.
  install(FILES $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets> DESTINATION .)
  install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
          DESTINATION platforms)

  # Qt's DLLs link the compiler's C++ runtime (the programs of ours link it statically).
  if(MINGW)
    foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
      execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll} OUTPUT_VARIABLE path
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
        message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know ${dll}, which Qt's DLLs need.")
      endif()
      install(FILES ${path} DESTINATION .)
      # As the compiler ships them, with their symbols: 30 MB instead of 2.
      if(CMAKE_STRIP)
        install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${dll}\")")
      endif()
    endforeach()
  endif()

  # Qt built by scripts/qt-windows.sh keeps its licence texts and the note
  # of its source beside it.
  get_filename_component(qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
  set(qt_licenses "${qt_prefix}/licenses/qtbase")
  if(EXISTS "${qt_licenses}/SOURCE.txt")
    install(FILES ${qt_licenses}/LGPL-3.0-only.txt ${qt_licenses}/GPL-3.0-only.txt ${qt_licenses}/GPL-2.0-only.txt
                  ${qt_licenses}/copyright ${qt_licenses}/SOURCE.txt
            DESTINATION licenses/Qt)
  else()
    message(WARNING "No licence texts beside Qt in ${qt_prefix} (scripts/qt-windows.sh puts them there): "
                    "the zip will lack them.")
  endif()
endif()

# The MinGW-w64 runtime as Debian ships it: the licences from its packages'
# copyright files, and the names and versions of their source packages.
if(MINGW AND CMAKE_HOST_UNIX)
  set(runtime_note "${PROJECT_BINARY_DIR}/packaging/MinGW-runtime-SOURCE.txt")
  set(note "The C++ runtime DLLs beside the programs (libstdc++-6.dll, libgcc_s_seh-1.dll,\n"
           "libwinpthread-1.dll) are those of MinGW-w64 as Debian ships them. libstdc++ and\n"
           "libgcc are under the GPL 3 with the GCC Runtime Library Exception, winpthreads\n"
           "under the MIT licence (see the copyright files here). Their source is in\n"
           "Debian's source packages:\n\n")
  foreach(package gcc-mingw-w64-x86-64-posix-runtime mingw-w64-x86-64-dev)
    execute_process(COMMAND dpkg-query -W "-f=\${source:Package} \${source:Version}" ${package}
                    OUTPUT_VARIABLE source RESULT_VARIABLE status)
    if(status EQUAL 0)
      string(REPLACE " " "=" pinned "${source}")
      string(APPEND note "  ${source} (apt-get source ${pinned}), binary package ${package}\n")
    endif()
  endforeach()
  file(WRITE ${runtime_note} ${note})
  install(FILES ${runtime_note} DESTINATION licenses/MinGW-runtime RENAME SOURCE.txt)
  foreach(doc gcc-mingw-w64-base mingw-w64-x86-64-dev)
    if(EXISTS /usr/share/doc/${doc}/copyright)
      install(FILES /usr/share/doc/${doc}/copyright DESTINATION licenses/MinGW-runtime RENAME ${doc}-copyright.txt)
    endif()
  endforeach()
endif()

include(CPack)
