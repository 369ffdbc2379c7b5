# The JUCE settings every target of ours is built with: the plug-in, the hosting library and the
# tools. Debug builds send JUCE's assertions to juce::Logger, where test processes make them fatal.
#
#   vorsk2_juce_definitions(<target> PUBLIC|PRIVATE|INTERFACE)
include_guard(GLOBAL)

function(vorsk2_juce_definitions target scope)
    target_compile_definitions(${target} ${scope}
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_REPORT_APP_USAGE=0
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
        $<$<CONFIG:Debug>:JUCE_LOG_ASSERTIONS=1>)
endfunction()
