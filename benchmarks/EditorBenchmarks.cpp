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

/** One figure of the process's memory status in MB ("VmRSS:" all resident memory, "RssAnon:"
    without the program's own code and files), or a negative number where /proc does not tell it. */
double residentMegabytes (const char* key)
{
    const auto status = juce::File ("/proc/self/status").loadFileAsString();
    const auto line = status.fromFirstOccurrenceOf (key, false, false).upToFirstOccurrenceOf ("\n", false, false);
    return line.isNotEmpty() ? line.trim().getDoubleValue() / 1024.0 : -1.0;
}

/** Resident memory before the first window of the process, while it is open, and once the
    grace period after it closed has passed: the decoded strips should be given back. The
    anonymous share leaves out the code and libraries that the first window pages in for good. */
void BM_EditorResidentMemory (benchmark::State& state)
{
    keepSettingsAtHome();
    DazazizidAudioProcessor processor;
    EditorImages::forget();

    if (residentMegabytes ("VmRSS:") < 0.0)
    {
        state.SkipWithError ("resident memory is not readable on this system");
        return;
    }

    const auto record = [&state] (const std::string& moment)
    {
        state.counters[moment + "_MB"] = residentMegabytes ("VmRSS:");
        state.counters[moment + "_anon_MB"] = residentMegabytes ("RssAnon:");
    };

    for (auto _ : state)
    {
        record ("before");
        auto editor = openEditor (processor);
        record ("open");
        closeEditor (processor, editor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (EditorImages::gracePeriodMilliseconds + 1000);
        record ("after_grace");
    }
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

BENCHMARK (BM_EditorResidentMemory)->Unit (benchmark::kSecond)->Iterations (1);
BENCHMARK (BM_OpenEditorCold)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_OpenEditorWarm)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PaintEditor)->Unit (benchmark::kMillisecond);
