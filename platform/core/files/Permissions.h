#pragma once
// Permissions: what the running user may trust and change. A file that names a program to run (settings
// such as "cssz.ini", the program itself) is trusted only when no one but root and the running user could
// have written it; a file the programs replace needs a folder the user may write.
#include <optional>
#include <string>

/// Why the file at the path is not to be trusted: it belongs to neither root nor the running user, its group
/// or others may write it, or it is not a regular file (a link at the name is judged by its own owner as
/// well as by the file it names). Empty when it may be trusted or does not exist.
std::string UntrustedReason(const std::string& path);
/// The whole file when it may be trusted, nothing when it does not exist; throws Exception "Soubor … nelze
/// použít: …" naming the file and why, without reading it, otherwise. The file judged is the file read.
std::optional<std::string> ReadTrustedFile(const std::string& path);
/// The sentence that refuses a file UntrustedReason gave a reason for.
std::string UntrustedFileMessage(const std::string& path, const std::string& reason);

/// Whether the running user may make and rename files in the folder (the atomic writers need both).
bool CanWriteFolder(const std::string& folder);
/// Whether the running user may replace the file at the path the way the atomic writers do: a new file in
/// its folder renamed over it (a folder with the sticky bit also asks that the user own the file or folder).
bool CanReplaceFile(const std::string& path);

// Programs to run: a program is no safer than its place. Whoever may change a folder on its way may put
// another program under its name, so the folders are judged with the program.

/// Why the opened file is not to be trusted to run (as UntrustedReason judges a file); empty when it may be.
std::string UntrustedOpenedFileReason(int fd);
/// Why the folders on the absolute path may not be trusted with the file at its end, naming the first from
/// "/" down: one that belongs to neither root nor the running user, or that its group or others may write,
/// unless it is sticky (as /tmp, where only an entry's owner may rename it) and the entry on the path belongs
/// to root or the user. The folders of the path as written (links followed) and of its real path are judged.
/// Empty when every folder may be trusted.
std::string UntrustedFolderReason(const std::string& path);
/// The sentence that refuses the program for a reason UntrustedFolderReason gave.
std::string UntrustedFolderMessage(const std::string& program, const std::string& reason);
