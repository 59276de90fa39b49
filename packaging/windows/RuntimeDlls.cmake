# Run by cmake --install once saldivo.exe and Qt's plugins are in place
# (install(SCRIPT) in CMakeLists.txt, whose install(CODE) before it sets the
# SALDIVO_ variables and the tool that reads the import tables): puts beside
# saldivo.exe every DLL that the program and the plugins load, and the DLLs
# those load in turn, from Qt's and the compiler's folders
# (SALDIVO_DLL_DIRS), and strips the plugins and DLLs when the installation
# strips. The import tables are read from the program as built and the
# plugins as Qt has them, so that what an earlier installation left in the
# folder cannot be taken for a DLL found.
foreach(setting SALDIVO_PROGRAM SALDIVO_PLUGINS SALDIVO_DLL_DIRS SALDIVO_DLL_NAMES SALDIVO_WINE_SYSTEM_DLLS
                CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND SALDIVO_STRIP)
  if(NOT ${setting})
    message(FATAL_ERROR "${setting} is not set: configure the build again (cmake -S . -B <build>)")
  endif()
endforeach()
set(copy "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")

# Windows finds a DLL whatever the case of its name, and CMake looks for the
# names in lower case; Linux's file names keep their case (Qt6Core.dll). So
# the search goes through a folder of links named in lower case, one for each
# DLL of the folders; one name in two of them stops the installation.
set(names "${SALDIVO_DLL_NAMES}")
file(REMOVE_RECURSE "${names}")
file(MAKE_DIRECTORY "${names}")
foreach(dir IN LISTS SALDIVO_DLL_DIRS)
  file(GLOB found LIST_DIRECTORIES false "${dir}/*.dll")
  foreach(dll IN LISTS found)
    get_filename_component(name "${dll}" NAME)
    string(TOLOWER "${name}" name)
    if(DEFINED "dll_${name}")
      message(FATAL_ERROR "a DLL of the same name in two folders: ${dll_${name}} and ${dll}")
    endif()
    set("dll_${name}" "${dll}")
    file(CREATE_LINK "${dll}" "${names}/${name}" SYMBOLIC)
  endforeach()
endforeach()

file(GET_RUNTIME_DEPENDENCIES
  EXECUTABLES "${SALDIVO_PROGRAM}"
  MODULES ${SALDIVO_PLUGINS}
  DIRECTORIES "${names}"
  # API sets are names Windows resolves itself.
  PRE_EXCLUDE_REGEXES "^api-ms-" "^ext-ms-"
  RESOLVED_DEPENDENCIES_VAR links
  UNRESOLVED_DEPENDENCIES_VAR unresolved)

# A DLL found in neither folder must be Windows' own: Wine's system DLLs
# stand for Windows' (the names come in lower case, as Wine's are).
set(missing)
foreach(dll IN LISTS unresolved)
  if(NOT EXISTS "${SALDIVO_WINE_SYSTEM_DLLS}/${dll}")
    list(APPEND missing ${dll})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "saldivo.exe or its plugins load ${missing}, which is neither Windows' own "
                      "nor found in ${SALDIVO_DLL_DIRS}")
endif()
# The DLLs as their folders have them.
set(dlls)
foreach(link IN LISTS links)
  get_filename_component(name "${link}" NAME)
  list(APPEND dlls "${dll_${name}}")
endforeach()
file(INSTALL ${dlls} DESTINATION "${CMAKE_INSTALL_PREFIX}" TYPE SHARED_LIBRARY)
file(REMOVE_RECURSE "${names}")

if(CMAKE_INSTALL_DO_STRIP)
  file(GLOB_RECURSE added LIST_DIRECTORIES false "${copy}/plugins/*.dll")
  foreach(dll IN LISTS dlls)
    get_filename_component(name "${dll}" NAME)
    list(APPEND added "${copy}/${name}")
  endforeach()
  foreach(file IN LISTS added)
    execute_process(COMMAND "${SALDIVO_STRIP}" --strip-unneeded "${file}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
