#pragma once
// MoveProgress: the "Move progress" panel of the settings, which carries the progress to
// another device as a code (core/SaveTransfer.h).
//
// Four pages, one shown at a time: the choice (Export or Import); Export, showing the code with
// Copy (the clipboard) and Save file (a download in a browser, a file elsewhere); Import, with
// Paste code and Open file; and Confirm, which shows what a good code holds (coins, gold, best
// score, boats, mission) and asks before Replace. Replace saves the current progress first, so
// that the save file it replaces is kept as the backup, then writes the imported progress,
// applies it and reloads the main scene at rest. A code that is refused changes nothing and
// its reason shows on the Import page. The panel opens only outside a run; during one its
// button in the drop-down is dimmed.

#include "core/SaveData.h"
#include "platform/object/TypeBuilder.h"

#include <cstddef>
#include <optional>
#include <string>

namespace platform {
class Button;
class Text;
} // namespace platform

namespace game {

class Scripts;

class MoveProgress : public platform::Component {
    PLATFORM_COMPONENT(MoveProgress)
public:
    enum Page { kChoice = 0, kExport = 1, kImport = 2, kConfirm = 3 };
    // The groups of five the Export page's box holds at its font size (13 lines of 6); a longer
    // code shows its start and its end there, and Copy and Save file give it whole.
    static constexpr std::size_t kShownGroups = 78;

    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> choicePage;
    platform::Ref<platform::GameObject> exportPage;
    platform::Ref<platform::GameObject> importPage;
    platform::Ref<platform::GameObject> confirmPage;
    platform::Ref<platform::Button> button;     // the drop-down's button; dimmed during a run
    platform::Ref<platform::Text> codeText;     // the code on the Export page, in groups
    platform::Ref<platform::Text> exportStatus; // what Copy or Save file did
    platform::Ref<platform::Text> importStatus; // why a code was refused, or what is awaited
    platform::Ref<platform::Text> summaryText;  // what the code to import holds
    std::string code;                           // the code of the Export page
    int page = kChoice;                         // the page shown
    bool waiting = false;                       // asked the platform for a text, no answer yet

    static void Describe(platform::TypeBuilder<MoveProgress>& t);

    // Opens the panel on its choice page (closing the settings drop-down); outside a run only.
    void MoveProgressPanel();
    // Shows page `to` (kChoice, kExport, kImport): Export makes the code of the progress now.
    void Show(int to);
    // The back key and the back buttons: Confirm goes back to Import, Export and Import to the
    // choice, the choice closes the panel.
    void Back();
    // Closes the panel from any page, importing nothing.
    void Close();
    // Export: puts the code on the clipboard.
    void Copy();
    // Export: keeps the code as a file for the player.
    void SaveFile();
    // Import: asks for the clipboard's text (a paste field in a browser).
    void Paste();
    // Import: asks for a file.
    void OpenFile();
    // Confirm: replaces the progress with the code's.
    void Replace();
    // Dims the drop-down's button during a run, where the progress may not change (by Settings,
    // as the drop-down opens).
    void ShowButton();

    // An answer to Paste or OpenFile once it comes; on the Import page, a file given unasked
    // (dropped on a desktop window) too.
    void Update() override;

    // Checks `text` as a code: a good one opens Confirm with what it holds, a bad one stays on
    // Import saying why.
    void Check(const std::string& text);

private:
    void SetText(const platform::Ref<platform::Text>& label, const std::string& text);

    std::optional<Data> pending_; // the record Confirm would import
};

// `code` for reading: its prefix, then groups of five characters; when there are more than
// `most` groups, only the first and the last of them around an ellipsis, `most` in all.
std::string GroupCode(const std::string& code, std::size_t most);

} // namespace game
