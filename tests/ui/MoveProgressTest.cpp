// The Move progress panel: what Export gives, what Import checks, and what Replace keeps.
#include "ui/MoveProgress.h"

#include "core/SaveFile.h"
#include "core/SaveTransfer.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Exchange.h"
#include "platform/system/Files.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/Panels.h"
#include "ui/Settings.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

namespace {

class MoveProgressTest : public GameTest {
protected:
    void SetUp() override { Boot(); }
    // Looked up on each call, so it still gives the right panel after Replace has reloaded the
    // scene.
    game::MoveProgress& move() { return *scripts().move; }
    platform::Exchange& exchange() { return engine.services().Get<platform::Exchange>(); }

    // The record in the data directory's file `name`.
    game::Data File(const char* name) {
        // Goes through the same decoding as a save, so tests compare records and not bytes. A
        // failed read or decode is reported but does not stop the test, as this function returns a
        // value.
        auto bytes = platform::Files::Read((dir / name).string());
        EXPECT_TRUE(bytes.Ok()) << name;
        auto data = game::DecodeSave(bytes.value);
        EXPECT_TRUE(data.Ok()) << name << ": " << data.error;
        return data.value;
    }
    // Another device's progress.
    static game::Data Other() {
        // The values have to agree with one another, for Check refuses records the game could not
        // make. Three of the six boats are owned, and the selected one, index 1, is among them.
        game::Data d;
        d.firstLaunch = true;
        d.totalCoin = 4242;
        d.totalGold = 17;
        d.highScore = 9001;
        d.missionNumber = 12;
        d.missionMultiplier = 12;
        d.currentMission = 11;
        d.purchasedPlayer = {true, true, false, true, false, false};
        d.selectedPlayer = 1;
        d.soundSettings = d.musicSettings = true;
        return d;
    }
};

TEST_F(MoveProgressTest, ExportGivesTheCodeOfTheProgressInMemoryOnTheClipboard) {
    dd().totalCoin = 321; // not saved yet: the code carries what the player sees
    move().MoveProgressPanel();
    move().Show(game::MoveProgress::kExport);
    auto data = game::DecodeTransfer(move().code);
    ASSERT_TRUE(data.Ok()) << data.error;
    EXPECT_EQ(data.value.totalCoin, 321);
    // The label shows the code grouped for reading, while the code field keeps it whole; it is the
    // whole one that Copy must put on the clipboard.
    EXPECT_EQ(move().codeText->text, game::GroupCode(move().code, game::MoveProgress::kShownGroups));
    move().Copy();
    exchange().Ask(platform::Exchange::Source::Clipboard, game::kTransferFileName);
    auto pasted = exchange().Take();
    ASSERT_TRUE(pasted);
    EXPECT_EQ(pasted->text, move().code);
}

TEST(MoveProgressCode, IsShownInGroupsOfFiveAndALongOneByItsStartAndEnd) {
    // Twelve characters make groups of 5, 5 and 2, well within the limit of ten. The part up to
    // the hyphen stays joined to the first group and is not counted in it.
    EXPECT_EQ(game::GroupCode("MARLUNE1-ABCDEFGHJKMN", 10), "MARLUNE1-ABCDE FGHJK MN");
    // Five groups do not fit in four places, so the ellipsis takes one and three remain: one group
    // from the start and two from the end. With six groups and five places, as below, it is two
    // and two. The escaped bytes are the ellipsis in UTF-8.
    EXPECT_EQ(game::GroupCode("MARLUNE1-0000011111222223333344444", 4),
              "MARLUNE1-00000 \xE2\x80\xA6 33333 44444");
    EXPECT_EQ(game::GroupCode("MARLUNE1-0000011111222223333344444555", 5),
              "MARLUNE1-00000 11111 \xE2\x80\xA6 44444 555");
}

TEST_F(MoveProgressTest, ReplaceImportsTheCodeKeepingThisDevicesProgressAsTheBackup) {
    // These two values exist only in memory. Finding them in the backup later shows that Replace
    // stores the current progress there and not merely the last save.
    dd().totalCoin = 77;
    dd().highScore = 55;
    move().MoveProgressPanel();
    move().Show(game::MoveProgress::kImport);
    move().Check(game::EncodeTransfer(Other()));
    // Fatal, because Replace does nothing until Check has accepted a code, and the rest would then
    // fail for the wrong reason.
    ASSERT_EQ(move().page, game::MoveProgress::kConfirm);
    EXPECT_EQ(move().summaryText->text,
              "Coins: 4242\nGold: 17\nBest score: 9001\nBoats: 3 of 6\nMission: 12");
    EXPECT_EQ(dd().totalCoin, 77) << "nothing changes before Replace";

    move().Replace();
    EXPECT_EQ(dd().totalCoin, 4242);
    EXPECT_EQ(dd().highScore, 9001);
    EXPECT_EQ(dd().selectedPlayer, 1);
    EXPECT_TRUE(File(game::kSaveFileName) == Other());
    const game::Data backup = File(game::kSaveBackupName);
    EXPECT_EQ(backup.totalCoin, 77);
    EXPECT_EQ(backup.highScore, 55);
    EXPECT_TRUE(engine.scenes().loadPending()) << "the scene reloads to show the new progress";
    // Lets the pending load take place, so the last checks look at the new scene.
    Frames(2);
    EXPECT_FALSE(scripts().panels->moveProgressPanel->activeSelf());
    EXPECT_EQ(dd().totalCoin, 4242);
}

TEST_F(MoveProgressTest, ARefusedCodeChangesNothingAndSaysWhy) {
    // Saved first and changed afterwards, so that file and memory differ; a stray save or a stray
    // load would each be noticed.
    dd().SaveData();
    dd().totalCoin = 88;
    const auto before = platform::Files::Read((dir / game::kSaveFileName).string()).value;
    std::string altered = game::EncodeTransfer(Other());
    // Picks a character that is sure to differ from the one there, whatever the code holds at that
    // place.
    altered[60] = altered[60] == '7' ? '8' : '7';
    game::Data hostile = Other();
    // Encoded after the change, so the code matches its own check and is complete; only the test
    // of the values themselves can refuse it.
    hostile.day = 9;
    const std::vector<std::pair<std::string, const char*>> cases = {
        {altered, "does not match its own check"},
        {game::EncodeTransfer(Other()).substr(0, 100), "incomplete"},
        {game::EncodeTransfer(hostile), "values the game never makes"},
        {"", "no code here"},
    };
    move().MoveProgressPanel();
    move().Show(game::MoveProgress::kImport);
    for (const auto& [text, says] : cases) {
        move().Check(text);
        EXPECT_EQ(move().page, game::MoveProgress::kImport) << says;
        EXPECT_NE(move().importStatus->text.find(says), std::string::npos) << move().importStatus->text;
        EXPECT_NE(move().importStatus->text.find("Nothing was changed."), std::string::npos);
        move().Replace(); // a Replace without a good code does nothing
    }
    EXPECT_EQ(dd().totalCoin, 88);
    EXPECT_EQ(platform::Files::Read((dir / game::kSaveFileName).string()).value, before);
    EXPECT_FALSE(engine.scenes().loadPending());
}

TEST_F(MoveProgressTest, AFileKeptByExportIsOpenedByImport) {
    exchange().SetFolder(dir.string());
    dd().totalGold = 31;
    move().MoveProgressPanel();
    move().Show(game::MoveProgress::kExport);
    move().SaveFile();
    EXPECT_NE(move().exportStatus->text.find(game::kTransferFileName), std::string::npos);
    // Cleared after the export, so the 31 in the summary can come only from the file.
    dd().totalGold = 0;
    move().Show(game::MoveProgress::kImport);
    move().OpenFile();
    // OpenFile only asks; the answer is picked up on the next frame.
    Frames(1);
    ASSERT_EQ(move().page, game::MoveProgress::kConfirm) << move().importStatus->text;
    EXPECT_NE(move().summaryText->text.find("Gold: 31"), std::string::npos);
}

// The clipboard holds a good code, so an answer arriving late would move the panel to the confirm
// page. Staying on the import page with nothing awaited shows that Back dropped the request.
TEST_F(MoveProgressTest, LeavingTheImportPageWithdrawsThePasteSoNoLateCodeArrives) {
    move().MoveProgressPanel();
    move().Show(game::MoveProgress::kExport);
    move().Copy();
    move().Show(game::MoveProgress::kImport);
    move().Paste(); // asked; the answer would come on the next frame
    move().Back();  // the player goes back first (the browser's back gesture over its paste field)
    move().Show(game::MoveProgress::kImport);
    Frames(2);
    EXPECT_EQ(move().page, game::MoveProgress::kImport);
    EXPECT_FALSE(move().waiting);
}

TEST_F(MoveProgressTest, DuringARunTheButtonIsDimmedAndThePanelStaysShut) {
    pc().started = true;
    scripts().set->SettingsPanel();
    EXPECT_FALSE(move().button->interactable);
    // Called directly, as though the dimmed button had been pressed: the method checks for a run
    // itself and does not rely on the button.
    move().MoveProgressPanel();
    EXPECT_FALSE(scripts().panels->moveProgressPanel->activeSelf());
    pc().started = false;
    // The settings panel is a toggle and was left open above, so the first call closes it and the
    // second opens it, which sets the button's state anew.
    scripts().set->SettingsPanel();
    scripts().set->SettingsPanel();
    EXPECT_TRUE(move().button->interactable);
}

} // namespace
