# Makes the installer and the portable zip from a stripped install of the
# tree BINARY_DIR into STAGE. Run by the windows_installer target:
#   cmake -DBINARY_DIR= -DSTAGE= -DFILES= -DMAKENSIS= -DNSI= -DINSTALLER= -DZIP= -P installer.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${STAGE} --strip
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The installer's file list: each folder made and filled, and on uninstall
# each file deleted by name and each folder removed once empty, deepest first.
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
set(folders "")
foreach(file IN LISTS files)
    get_filename_component(folder ${file} DIRECTORY)
    list(APPEND folders "${folder}")
endforeach()
list(REMOVE_DUPLICATES folders)
set(install "!macro InstallFiles\n")
set(uninstall "!macro UninstallFiles\n")
foreach(folder IN LISTS folders)
    set(target "$INSTDIR")
    if(folder)
        string(REPLACE "/" "\\" windows_folder "${folder}")
        set(target "$INSTDIR\\${windows_folder}")
    endif()
    string(APPEND install "    SetOutPath \"${target}\"\n")
    foreach(file IN LISTS files)
        get_filename_component(file_folder ${file} DIRECTORY)
        if(file_folder STREQUAL folder)
            get_filename_component(name ${file} NAME)
            string(APPEND install "    File \"${STAGE}/${file}\"\n")
            string(APPEND uninstall "    Delete \"${target}\\${name}\"\n")
        endif()
    endforeach()
endforeach()
list(SORT folders ORDER DESCENDING) # a folder's subfolders sort after it
foreach(folder IN LISTS folders)
    if(folder)
        string(REPLACE "/" "\\" windows_folder "${folder}")
        string(APPEND uninstall "    RMDir \"$INSTDIR\\${windows_folder}\"\n")
    endif()
endforeach()
string(APPEND install "    SetOutPath \"$INSTDIR\"\n!macroend\n")
string(APPEND uninstall "!macroend\n")
file(WRITE ${FILES} "${install}${uninstall}")

execute_process(COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 ${NSI} COMMAND_ERROR_IS_FATAL ANY)

# The zip holds the same folder, named after the zip, with fixed file times.
string(REGEX REPLACE "\\.zip$" "" zip_folder_name "${ZIP}")
get_filename_component(zip_folder_name ${zip_folder_name} NAME)
get_filename_component(work ${STAGE} DIRECTORY)
set(zip_folder ${work}/${zip_folder_name})
file(REMOVE_RECURSE ${zip_folder})
file(COPY ${STAGE}/ DESTINATION ${zip_folder})
file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${ZIP} --format=zip -- ${zip_folder_name}
                WORKING_DIRECTORY ${work} COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE ${zip_folder})
