#include "editor/DazazizidAudioProcessorEditor.h"
#include "editor/EditorImages.h"
#include "processor/DazazizidAudioProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
/** Benchmarks keep their settings file in their own HOME, away from the all-users folder. */
void keepSettingsAtHome()
{
    DazazizidAudioProcessorEditor::settingsOptions = []
    {
        auto options = DazazizidAudioProcessorEditor::defaultSettingsOptions();
        options.folderName = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("Vorsk2").getFullPathName();
        return options;
    };
}

std::unique_ptr<juce::AudioProcessorEditor> openEditor (DazazizidAudioProcessor& processor)
{
    return std::unique_ptr<juce::AudioProcessorEditor> (processor.createEditorIfNeeded());
}

void closeEditor (DazazizidAudioProcessor& processor, std::unique_ptr<juce::AudioProcessorEditor>& editor)
{
    processor.editorBeingDeleted (editor.get());
    editor.reset();
}

/** Opening the window with nothing decoded yet: the image cache is emptied before each opening. */
void BM_OpenEditorCold (benchmark::State& state)
{
    keepSettingsAtHome();
    DazazizidAudioProcessor processor;

    for (auto _ : state)
    {
        state.PauseTiming();
        EditorImages::forget();
        juce::ImageCache::releaseUnusedImages();
        state.ResumeTiming();

        auto editor = openEditor (processor);
        benchmark::DoNotOptimize (editor.get());

        state.PauseTiming();
        closeEditor (processor, editor);
        state.ResumeTiming();
    }
}

/** Opening the window again while the decoded images are still at hand. */
void BM_OpenEditorWarm (benchmark::State& state)
{
    keepSettingsAtHome();
    DazazizidAudioProcessor processor;
    auto first = openEditor (processor);
    closeEditor (processor, first);

    for (auto _ : state)
    {
        auto editor = openEditor (processor);
        benchmark::DoNotOptimize (editor.get());

        state.PauseTiming();
        closeEditor (processor, editor);
        state.ResumeTiming();
    }
}

/** One full paint of the window at its design size. */
void BM_PaintEditor (benchmark::State& state)
{
    keepSettingsAtHome();
    DazazizidAudioProcessor processor;
    auto editor = openEditor (processor);
    editor->setSize (DazazizidAudioProcessorEditor::designWidth, DazazizidAudioProcessorEditor::designHeight);

    for (auto _ : state)
        benchmark::DoNotOptimize (editor->createComponentSnapshot (editor->getLocalBounds()));

    closeEditor (processor, editor);
}
} // namespace

BENCHMARK (BM_OpenEditorCold)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_OpenEditorWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintEditor)->Unit (benchmark::kMillisecond);
