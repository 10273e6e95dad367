/*
 * Moves a player's progress between the save in a data directory and a text file holding a
 * progress code. Export loads the save, encodes it and writes the file; import reads the file,
 * decodes it and writes the save. Each step runs only if the one before it succeeded, and failures
 * are explained on err with status 2.
 */
#include "app/SaveTransferCommands.h"

#include "core/SaveFile.h"
#include "core/SaveTransfer.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Files.h"
#include "platform/system/Log.h"

#include <filesystem>
#include <ostream>
#include <system_error>
#include <vector>

namespace marlune {

int ExportSave(const platform::DataDirectory& directory, const std::string& file,
               const platform::LocalDateTime& now, std::ostream& out, std::ostream& err) {
    platform::Log log;
    game::LoadedSave loaded = game::LoadSaveFile(directory, now, log);
    // No data has two causes, and loaded.lost tells them apart: a save that is there but
    // unreadable, or no save at all.
    if (!loaded.data) {
        err << "marlune: " << directory.Root()
            << (loaded.lost ? ": the saved progress cannot be read, so there is nothing to export\n"
                            : " holds no saved progress to export\n");
        return 2;
    }
    const std::string text = game::EncodeTransfer(*loaded.data) + "\n";
    platform::Status written =
        platform::Files::AtomicReplace(file, std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!written.Ok()) {
        err << "marlune: cannot write " << file << ": " << written.error << "\n";
        return 2;
    }
    out << "marlune: the progress code of " << directory.Root() << " is in " << file << "\n"
        << game::DescribeProgress(*loaded.data) << "\n";
    return 0;
}

int ImportSave(const platform::DataDirectory& directory, const std::string& file, std::ostream& out,
               std::ostream& err) {
    // Its message promises an unchanged save, so each check that uses it stands before
    // WriteSaveFile or reports that this write failed.
    auto refuse = [&](const std::string& why) {
        err << "marlune: " << file << " is not imported: " << why << "\nThe save in " << directory.Root()
            << " is unchanged.\n";
        return 2;
    };
    std::error_code error;
    // The overload with an error_code reports a missing file through error instead of throwing.
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        return refuse("the file cannot be read (" + error.message() + ").");
    // The size is tested before the read so that a huge file is not loaded into memory first. A
    // file of exactly kMaxTransferText bytes still passes.
    if (size > game::kMaxTransferText)
        return refuse("This file is far too long to hold a progress code.");
    auto bytes = platform::Files::Read(file);
    if (!bytes.Ok())
        return refuse("the file cannot be read (" + bytes.error + ").");
    // The whole file goes to the decoder, including the newline that ExportSave puts after the
    // code.
    auto data = game::DecodeTransfer(std::string(bytes.value.begin(), bytes.value.end()));
    if (!data.Ok())
        return refuse(data.error);
    platform::Log log;
    platform::Status saved = game::WriteSaveFile(directory, data.value, log);
    if (!saved.Ok())
        return refuse("the save cannot be written (" + saved.error + ").");
    out << "marlune: imported into " << directory.Root() << " (the previous save is kept as "
        << game::kSaveBackupName << "):\n"
        << game::DescribeProgress(data.value) << "\n";
    return 0;
}

} // namespace marlune
