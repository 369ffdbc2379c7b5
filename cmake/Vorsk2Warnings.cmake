# Our own sources build with JUCE's recommended warning set, plus a few of our own, as errors.
# JUCE's module sources keep their own flags, and its headers are system headers to our code.
# Read from JUCE's own target, so the set follows the JUCE release and the compiler in use.
include_guard(GLOBAL)

get_target_property(VORSK2_JUCE_WARNING_FLAGS juce_recommended_warning_flags INTERFACE_COMPILE_OPTIONS)
set(VORSK2_WARNING_FLAGS -isystem ${JUCE_MODULES_DIR} ${VORSK2_JUCE_WARNING_FLAGS}
    -Wextra -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)

function(vorsk2_strict_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${VORSK2_WARNING_FLAGS}")
endfunction()

# Targets that link the plug-in's shared code see JUCE's headers and defines the way the plug-in does.
function(vorsk2_use_shared_code target)
    target_link_libraries(${target} PRIVATE Vorsk2)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Vorsk2,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Vorsk2,COMPILE_DEFINITIONS>)
endfunction()
