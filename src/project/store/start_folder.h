#pragma once

// Where the file dialogs start: the folder last used for projects, which
// outlives the run as the setting "LastProjectFolder", else the user's
// documents folder, and never the program's own folder (a project saved
// there would sit among the program's files and go with its next update).

#include <string>

namespace project {

struct Session;

inline constexpr const char* kLastProjectFolderSetting = "LastProjectFolder";

// The start folder of a file dialog: LastFolder when it is set, exists and
// lies outside the program's folder; else the setting when the same holds;
// else the documents folder (the home folder when there is none).
std::string file_dialog_start_folder(const Session& session);

// Takes the folder of a chosen file as LastFolder and as the setting.
void remember_folder_of(Session& session, const std::string& chosen_file);

}  // namespace project
