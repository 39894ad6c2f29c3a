#pragma once
// Permissions: what the running user may trust and change. A file that names a program to run (settings
// such as "cssz.ini", the program itself) is trusted only when no one but root and the running user could
// have written it; a link at a data file's name is followed only when root or the user made it; a file the
// programs replace needs a folder the user may write.
#include <sys/types.h>

#include <optional>
#include <string>

/// A file's owner as a clerk knows it: "name (uid N)", or "uid N" where no account names the user.
std::string OwnerName(uid_t uid);
/// A file's permission bits as a clerk's chmod writes them: "0644".
std::string ModeText(mode_t mode);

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

/// Where a data file's name leads (a data packet, a legacy file the programs read and write back): the path
/// itself, or, with a symbolic link at the name, the file at the end of the links (a relative link read from
/// its own folder). Whoever owns a link chose where the data are read from and written to, so a link is
/// followed only when it belongs to root or the running user; any other throws Exception
/// (DataLinkRefusal) naming the name and the link's owner, before anything is opened. The name alone is
/// judged, not the folders on the way to it.
std::string ResolveDataPath(const std::string& path);
/// Opens the existing data file the path leads to (ResolveDataPath) with the flags, never through a link put
/// at the resolved name meanwhile: such a link is judged in turn. Only a regular file is opened (a FIFO or a
/// device is not even opened): -1 with errno EISDIR for a folder, EINVAL for anything else, and with the
/// open's errno when it fails. resolved, when given, receives the path opened.
int OpenDataFile(const std::string& path, int flags, std::string* resolved = nullptr);
/// The sentence that refuses the data file at the path because the link there (the name itself, or one it
/// leads to) belongs to the user, who is neither root nor the running user.
std::string DataLinkRefusal(const std::string& path, const std::string& link, uid_t owner);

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
