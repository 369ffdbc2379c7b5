# The plug-in: its identity, its shared code (every class of our own) and the VST3 bundle.
juce_add_plugin(Vorsk2
    PRODUCT_NAME "Vorsk2"
    COMPANY_NAME "Orvanix"
    COMPANY_WEBSITE "https://www.example.com/vorsk2"
    VERSION 1.4.0
    PLUGIN_MANUFACTURER_CODE Manu
    PLUGIN_CODE K27v
    FORMATS VST3
    VST3_CATEGORIES Fx Dynamics
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT FALSE
    NEEDS_MIDI_OUTPUT FALSE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD FALSE)

file(GLOB_RECURSE VORSK2_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/processor/*.cpp ${CMAKE_SOURCE_DIR}/processor/*.h
    ${CMAKE_SOURCE_DIR}/presets/*.cpp ${CMAKE_SOURCE_DIR}/presets/*.h
    ${CMAKE_SOURCE_DIR}/controls/*.cpp ${CMAKE_SOURCE_DIR}/controls/*.h
    ${CMAKE_SOURCE_DIR}/editor/*.cpp ${CMAKE_SOURCE_DIR}/editor/*.h)

target_sources(Vorsk2 PRIVATE ${VORSK2_SOURCES})
vorsk2_strict_sources(${VORSK2_SOURCES})
target_include_directories(Vorsk2 PUBLIC ${CMAKE_SOURCE_DIR})

vorsk2_juce_definitions(Vorsk2 PUBLIC)

target_link_libraries(Vorsk2
    PRIVATE
        Vorsk2Resources
        juce::juce_audio_processors
        juce::juce_dsp
    PUBLIC
        juce::juce_recommended_config_flags)
