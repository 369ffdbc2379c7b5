/*
 * A combo box that mirrors two properties of the processor's state tree, the current preset's name
 * and its modified flag, through two bound Values. It fills its menu from the manager's folder
 * scan and loads the picked file through the manager. As a listener on the state tree, it marks
 * the preset modified on any other property change, rescans when the current preset changes and
 * rebinds when the tree is replaced. isLoadingPreset silences these reactions while the box is
 * loading a preset itself.
 */
#include "presets/PresetBox.h"

namespace
{
/** Hosts save and restore the state from their own threads; the box and its Values belong to
    the message thread, so work that arrives elsewhere is posted there. */
template <typename Work>
void onMessageThread (PresetBox& box, Work&& work)
{
    // On the message thread already, the work runs at once and synchronously.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        work (box);
        return;
    }

    // The SafePointer skips the posted work if the box has been deleted before it runs; the work
    // is captured by copy.
    juce::MessageManager::callAsync ([safeBox = juce::Component::SafePointer<PresetBox> (&box), work]
    {
        if (auto* alive = safeBox.getComponent())
            work (*alive);
    });
}
} // namespace

PresetBox::PresetBox (ProcessorPresetManager& managerToUse)
    : juce::ComboBox (juce::String()),
      manager (managerToUse),
      presetFolder (managerToUse.presetFolder),
      presetExtension (managerToUse.presetExtension),
      chooseFileToOpen ([this] (const juce::File& folder) { return chooseFileToOpenModally (folder); })
{
    setTextWhenNothingSelected ("No Preset Selected");
    setTextWhenNoChoicesAvailable ("No Presets In Directory");
    onChange = [this] { loadSelectedPreset(); };
    // The Values are bound before listening and before refresh(), because showCurrentPreset()
    // reads them.
    bindStateValues();
    manager.valueTreeState.state.addListener (this);
    refresh();
}

PresetBox::~PresetBox()
{
    manager.valueTreeState.state.removeListener (this);
}

juce::Value PresetBox::presetValue (const juce::Identifier& property) const
{
    return manager.valueTreeState.state.getPropertyAsValue (property, nullptr, true);
}

void PresetBox::bindStateValues()
{
    // referTo() ties each Value to a property of the tree held now; after the state tree is
    // replaced, they must be bound again.
    currentPresetValue.referTo (presetValue (manager.currentPresetId));
    presetModifiedValue.referTo (presetValue (manager.presetModifiedId));
}

void PresetBox::refresh()
{
    clear();
    addPresetsFromFolder (*getRootMenu(), manager.rescanPresets());
    // Resetting after the fill makes every refresh number its items from 1, so item index i
    // matches presetFiles[i].
    nextItemId = 1;
    showCurrentPreset();
}

void PresetBox::showCurrentPreset()
{
    // No notification is sent, so setting the shown text never triggers onChange and a load.
    setText (currentPresetValue.toString(), juce::dontSendNotification);

    if (static_cast<bool> (presetModifiedValue.getValue()))
        showModifiedMark();
}

void PresetBox::showModifiedMark()
{
    // For example, a selected item "Warm" is shown as "Warm*".
    setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
}

void PresetBox::addPresetsFromFolder (juce::PopupMenu& menu, const ProcessorPresetManager::ScannedFolder& folder)
{
    // Item ids run in the order of the manager's presetFiles: depth-first, sub-folders first.
    for (const auto& subFolder : folder.subFolders)
    {
        juce::PopupMenu subMenu;
        addPresetsFromFolder (subMenu, subFolder);
        menu.addSubMenu (subFolder.name, subMenu);
    }

    for (const auto& file : folder.presets)
        menu.addItem (nextItemId++, file.getFileNameWithoutExtension(), true, false);
}

void PresetBox::loadSelectedPreset()
{
    // The previous flag is restored afterwards rather than cleared, so a nested load does not end
    // an outer one early.
    const auto wasLoading = isLoadingPreset;
    isLoadingPreset = true;

    if (const auto index = getSelectedItemIndex(); index != -1)
    {
        auto file = juce::isPositiveAndBelow (index, manager.presetFiles.size()) ? manager.presetFiles.getReference (index)
                                                                                 : juce::File();

        // When the file is missing, the user is asked for one. If the chooser is cancelled, the
        // missing file stays, loadPreset() fails to open it, and nothing changes.
        if (file == juce::File() || ! file.exists())
            if (const auto chosen = chooseFileToOpen (manager.presetFolder); chosen != juce::File())
                file = chosen;

        // The binding is renewed in case the processor replaced the state tree while taking the
        // loaded state.
        if (manager.loadPreset (file))
            bindStateValues();
    }

    isLoadingPreset = wasLoading;
}

void PresetBox::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    onMessageThread (*this, [property] (PresetBox& box)
    {
        if (box.isLoadingPreset)
            return;

        // Any parameter change sets the flag once; later changes find it already true and write
        // nothing.
        auto modified = box.presetValue (box.manager.presetModifiedId);

        if (property == box.manager.presetModifiedId)
        {
            if (static_cast<bool> (modified.getValue()))
                box.showModifiedMark();
            else
                box.setText (box.presetValue (box.manager.currentPresetId).toString(), juce::sendNotificationAsync);
        }
        else if (property == box.manager.currentPresetId)
        {
            // A new current preset clears the mark and rescans the folder, since a save may have
            // added a file.
            modified = false;
            box.refresh();
        }
        else if (! static_cast<bool> (modified.getValue()))
        {
            // Writing through the Value sets the tree property, which calls this listener again
            // with presetModifiedId and shows the mark.
            modified = true;
        }
    });
}

void PresetBox::valueTreeRedirected (juce::ValueTree&)
{
    onMessageThread (*this, [] (PresetBox& box) { box.followReplacedState(); });
}

void PresetBox::followReplacedState()
{
    bindStateValues();

    // The box's own loads leave its text alone; a restore by the host shows the restored preset,
    // without reading that preset's file again: the host's state is the one that counts.
    if (! isLoadingPreset)
        showCurrentPreset();
}

juce::File PresetBox::chooseFileToOpenModally (const juce::File& folder) const
{
    // Offers only files with the preset extension.
    juce::FileChooser chooser ("Choose preset...", folder, "*" + presetExtension, true);

    if (chooser.browseForFileToOpen())
        return chooser.getResult();

    return {};
}
