#pragma once
// File helpers: the program folder, paths, letter-case-blind lookup, whole-file reads and atomic writes.
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The process's umask, read without changing it; the narrowest one (077) where it cannot be read.
mode_t CurrentUmask();

/// The folder of the running executable, with a trailing '/'.
std::string ProgramFolder();
/// Points ProgramFolder() elsewhere (tests run programs "installed" in a temporary folder); "" restores it.
void SetProgramFolder(const std::string& folder);

/// True when the path names something with "/" or "\" or a drive colon, i.e. more than a bare name.
bool HasFolderPart(const std::string& path);
/// The folder part of a path, with its trailing delimiter ("" for a bare name).
std::string ExtractFilePath(const std::string& path);
/// The name after the last "/" or "\".
std::string ExtractFileName(const std::string& path);
/// The extension with its dot ("" when there is none).
std::string ExtractFileExt(const std::string& path);
std::string ChangeFileExt(const std::string& path, const std::string& extension);
std::string IncludeTrailingPathDelimiter(const std::string& folder);

bool FileExists(const std::string& path);
/// Which file a path named and how it stood: a file replaced, rewritten, touched or given other rights since
/// has another stamp.
struct TFileStamp
{
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Size = 0;
    std::int64_t ModifiedNs = 0;
    std::int64_t ChangedNs = 0;
    bool operator==(const TFileStamp&) const = default;
};
/// The stamp of an open file.
std::optional<TFileStamp> FileStampOfDescriptor(int fd);
/// The existing file whose name equals the path's name without regard to ASCII letter case, in the
/// path's folder; the exact name wins when it exists. Files that the legacy application makes under
/// its emulator come in upper case.
std::optional<std::string> FindFileIgnoringCase(const std::string& path);
/// Every existing file of the folder whose name equals the path's name without regard to ASCII case.
std::vector<std::string> FindAllCaseVariants(const std::string& path);

/// Opens a file for reading only when it is a regular file, without waiting on what is at the name (a FIFO
/// would block the open), and checks the opened descriptor. Returns it, or -1 with errno set when nothing can
/// be opened there; throws Exception "Soubor ... nelze přečíst: není to obyčejný soubor" for a FIFO, a
/// device, a socket or a folder (links followed), so that a reader never waits or reads without end.
int OpenRegularFileForReading(const std::string& path);
/// Reads the descriptor to its end, or until more than limit bytes are read (so that a caller can refuse a
/// file over its limit without reading it all), and closes it; throws Exception naming the path when a read
/// fails.
std::string ReadOpenedFile(int fd, const std::string& path, std::size_t limit = SIZE_MAX);
/// The whole regular file; throws Exception naming the file when it cannot be opened or read, or is not a
/// regular file.
std::string ReadFileBytes(const std::string& path);
/// As ReadFileBytes, but nothing when the file cannot be opened (missing, no access): readers for which such
/// a file counts as empty.
std::optional<std::string> ReadFileBytesIfItOpens(const std::string& path);
/// The rights of a new data file made at the path (the files hold birth numbers and wages): read and write
/// for its owner and, in a folder its group shares (writable by the group, not by others), for the folder's
/// group too, as clerks of one group share a data folder; else for its owner only. The umask does not narrow
/// them.
void GiveNewFileRights(int fd, const std::string& path);
/// The rights of a file made to replace the regular file at the path, whoever owns that: its permission bits
/// without set-id bits and without write for others. In a folder its group shares, when the writer is in
/// that group, the folder's group with read and write added; else the old file's group (without the group's
/// rights when the writer cannot give that group). New rights (GiveNewFileRights) where no regular file is at
/// the path.
void GiveRightsOfReplaced(int fd, const std::string& path);
/// A new empty file in the path's folder, named after the path (".NAME.XXXXXX"), with the rights of the file
/// it is to replace (GiveRightsOfReplaced). Returns its descriptor and sets temporaryPath; throws Exception
/// naming the path when it cannot be made.
int CreateTemporaryBeside(const std::string& path, std::string& temporaryPath);
/// Whether a bare file name is one that CreateTemporaryBeside makes for the path (ASCII case ignored).
bool IsTemporaryNameOf(const std::string& name, const std::string& path);
/// The files of the path's folder whose names IsTemporaryNameOf the path.
std::vector<std::string> FindTemporariesOf(const std::string& path);
/// Writes the entries of the path's folder to disk (after a rename into it); false on failure.
bool SyncFolderOf(const std::string& path);
/// Replaces the file with the bytes through a temporary file in the same folder and a rename, so that
/// a failed write leaves the old file as it was; the folder is synced after the rename. A file that another
/// program holds by flock or record lock is not replaced ("Soubor ... používá jiný program"), and a link at
/// the name is replaced, not followed. Temporary files that a killed write left beside the file are removed
/// first. Throws Exception naming the file on failure.
void WriteFileAtomically(const std::string& path, const std::string& bytes);
/// As WriteFileAtomically, with the content written by the callback into the temporary file's descriptor: it
/// returns false with errno set when a write fails, or throws, and either way the old file stays.
void WriteFileAtomicallyThrough(const std::string& path, const std::function<bool(int fd)>& write);
