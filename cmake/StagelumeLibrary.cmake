# sl_add_library(name SOURCES a.cpp ... [DEPENDS lib ...] [PRIVATE_DEPENDS lib ...])
#   One static library of src/. src/ is the one include root, so every include names its folder
#   ("overlay/SLScreen.h") and a new dependency between folders shows in review. DEPENDS are the
#   libraries whose headers this one's headers use; PRIVATE_DEPENDS those only its sources use.
function(sl_add_library name)
    cmake_parse_arguments(L "" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${L_DEPENDS} PRIVATE ${L_PRIVATE_DEPENDS})
endfunction()
