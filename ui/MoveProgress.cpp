/*
 * Carries progress between devices as a text code, through four pages that Show switches. Entering
 * Export encodes the current progress; Paste and OpenFile send a request to the Exchange, and
 * Update polls for the answer and hands its text to Check. Check decodes it into pending_ and
 * opens Confirm, where Replace writes the record to disk, applies it and reloads the scene. Show
 * and Close also cancel an open request and drop a stale record, so page changes should go through
 * them rather than set page directly.
 */
#include "ui/MoveProgress.h"

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "core/SaveFile.h"
#include "core/SaveTransfer.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Exchange.h"
#include "platform/system/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/Panels.h"
#include "ui/Settings.h"

#include <vector>

namespace game {

void MoveProgress::Describe(platform::TypeBuilder<MoveProgress>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(choicePage)
        .PLATFORM_FIELD(exportPage)
        .PLATFORM_FIELD(importPage)
        .PLATFORM_FIELD(confirmPage)
        .PLATFORM_FIELD(button)
        .PLATFORM_FIELD(codeText)
        .PLATFORM_FIELD(exportStatus)
        .PLATFORM_FIELD(importStatus)
        .PLATFORM_FIELD(summaryText)
        .PLATFORM_FIELD(code)
        .PLATFORM_FIELD(page)
        .PLATFORM_FIELD(waiting)
        .PLATFORM_OPERATION(MoveProgressPanel)
        .PLATFORM_OPERATION(Show)
        .PLATFORM_OPERATION(Back)
        .PLATFORM_OPERATION(Close)
        .PLATFORM_OPERATION(Copy)
        .PLATFORM_OPERATION(SaveFile)
        .PLATFORM_OPERATION(Paste)
        .PLATFORM_OPERATION(OpenFile)
        .PLATFORM_OPERATION(Replace)
        .PLATFORM_OPERATION(Check);
}

PLATFORM_REGISTER(MoveProgress)

std::string GroupCode(const std::string& code, std::size_t most) {
    const std::size_t dash = code.find('-');
    // The index just past the first dash, so the prefix keeps its dash: "AB-1234567" becomes
    // "AB-12345 67". Without a dash it is 0 and the whole string is grouped.
    const std::size_t body = dash == std::string::npos ? 0 : dash + 1;
    std::vector<std::string> groups;
    for (std::size_t i = body; i < code.size(); i += 5)
        groups.push_back(code.substr(i, 5));
    // With most = 78, head is 38 and tail 39, and the mark makes 78 groups. Below 3 there is no
    // room for a start, a mark and an end, so the code is left whole.
    if (groups.size() > most && most >= 3) {
        // The start and the end, around a mark of what is left out.
        const std::size_t head = (most - 1) / 2, tail = most - 1 - head;
        groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(head),
                     groups.end() - static_cast<std::ptrdiff_t>(tail));
        groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(head), "\u2026");
    }
    std::string grouped = code.substr(0, body);
    for (std::size_t i = 0; i < groups.size(); ++i)
        grouped += (i > 0 ? " " : "") + groups[i];
    return grouped;
}

void MoveProgress::MoveProgressPanel() {
    if (s->pc->started)
        return; // the progress may not change under a run (its button is dimmed then)
    if (s->set->settings)
        s->set->SettingsPanel();
    // The qualifier is needed: inside this class a plain Show finds the member taking a page
    // number, which hides the free function.
    game::Show(s->panels->moveProgressPanel, true);
    Show(kChoice);
}

void MoveProgress::Show(int to) {
    if (to < kChoice || to > kConfirm)
        return;
    if (to == kExport) {
        // A snapshot: Copy and SaveFile send this string, and later progress is included only when
        // Export is entered again.
        code = EncodeTransfer(CaptureProgress(*s->dd, s->dd->DeveloperMode()));
        SetText(codeText, GroupCode(code, kShownGroups));
        SetText(exportStatus, "Copy the code or save it as a file, then import it in the game on "
                              "your other device.");
    }
    // Entering Import resets its status, so a message that must stay visible has to be set after
    // Show, as Replace does.
    if (to == kImport)
        SetText(importStatus, "Paste the code from your other device, or open its file.");
    if (to != kConfirm)
        pending_.reset();
    if (waiting)
        services().Get<platform::Exchange>().Cancel();
    waiting = false;
    page = to;
    game::Show(choicePage, page == kChoice);
    game::Show(exportPage, page == kExport);
    game::Show(importPage, page == kImport);
    game::Show(confirmPage, page == kConfirm);
}

void MoveProgress::Back() {
    if (page == kConfirm)
        Show(kImport);
    else if (page != kChoice)
        Show(kChoice);
    else
        Close();
}

void MoveProgress::Close() {
    pending_.reset();
    if (waiting)
        services().Get<platform::Exchange>().Cancel();
    waiting = false;
    // Set directly, leaving the page objects as they are, since MoveProgressPanel calls
    // Show(kChoice) at the next opening. It also stops Update from polling while the panel is
    // closed.
    page = kChoice;
    game::Show(s->panels->moveProgressPanel, false);
}

void MoveProgress::Copy() {
    platform::Status copied = services().Get<platform::Exchange>().Copy(code);
    SetText(exportStatus, copied.Ok() ? "Copied. On your other device, open Settings, Move progress, "
                                        "Import, and paste it there."
                                      : "The code could not be copied: " + copied.error + ".");
}

void MoveProgress::SaveFile() {
    auto kept = services().Get<platform::Exchange>().Keep(kTransferFileName, code + "\n");
    SetText(exportStatus, kept.Ok() ? "Saved as " + kept.value +
                                          ". Open that file in the game on "
                                          "your other device."
                                    : "The file could not be saved: " + kept.error + ".");
}

void MoveProgress::Paste() {
    waiting = true;
    SetText(importStatus, "Waiting for the code...");
    services().Get<platform::Exchange>().Ask(platform::Exchange::Source::Clipboard, kTransferFileName);
}

void MoveProgress::OpenFile() {
    waiting = true;
    SetText(importStatus, "Waiting for the file...");
    services().Get<platform::Exchange>().Ask(platform::Exchange::Source::File, kTransferFileName);
}

void MoveProgress::Update() {
    // A file dropped on a desktop window arrives unasked, and is taken on the Import page.
    if (!waiting && page != kImport)
        return;
    std::optional<platform::ExchangeAnswer> answer = services().Get<platform::Exchange>().Take();
    if (!answer)
        return;
    // Cleared before Check, which may call Show: with the flag still set, Show would cancel a
    // request that has already been answered.
    waiting = false;
    using Kind = platform::ExchangeAnswer::Kind;
    if (answer->kind == Kind::Text)
        Check(answer->text);
    else if (answer->kind == Kind::Cancelled)
        SetText(importStatus, "Paste the code from your other device, or open its file.");
    else
        SetText(importStatus, answer->text);
}

void MoveProgress::Check(const std::string& text) {
    auto data = DecodeTransfer(text);
    if (!data.Ok()) {
        // A refusal returns before pending_ or the page is touched, so the player can try another
        // code at once.
        SetText(importStatus, data.error + " Nothing was changed.");
        if (s->aud)
            s->aud->Need();
        return;
    }
    // Filled before Show(kConfirm), since Confirm is the one page for which Show keeps the record.
    pending_ = std::move(data.value);
    SetText(summaryText, DescribeProgress(*pending_));
    Show(kConfirm);
}

void MoveProgress::Replace() {
    // Both are tested because Show(kConfirm) can be called without a decoded record.
    if (page != kConfirm || !pending_)
        return;
    DontDestroy& dd = *s->dd;
    // The progress of this device goes to the save file first, which the write below keeps as
    // the backup.
    dd.SaveData();
    platform::Status written =
        WriteSaveFile(services().Get<platform::DataDirectory>(), *pending_, services().Get<platform::Log>());
    // Nothing has been applied to the running game yet, so returning here leaves it as it was.
    // Show(kImport) discards the record, and the text set after it replaces the usual prompt.
    if (!written.Ok()) {
        services().Get<platform::Log>().Error("cannot import the progress: " + written.error);
        Show(kImport);
        SetText(importStatus, "The progress could not be saved on this device, so nothing was changed.");
        return;
    }
    // Comes after the successful write, so that a failed one cannot leave the game running on
    // progress that the save file lacks. The record is reset only once it has been applied.
    ApplyProgress(*pending_, dd, dd.DeveloperMode());
    pending_.reset();
    dd.go = false;
    services().Get<platform::SceneManager>().LoadScene("Marlune");
}

void MoveProgress::ShowButton() {
    // Reads the same flag that MoveProgressPanel tests, so the button is dimmed just when opening
    // would be refused.
    if (button)
        button->interactable = !s->pc->started;
}

// An unset label is skipped, so a missing text in the scene does not stop the transfer.
void MoveProgress::SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

} // namespace game
