#pragma once
// File helpers: the program folder, paths, letter-case-blind lookup, whole-file reads and atomic writes.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
/// The stamp of the file at the path (links followed); nothing when there is none.
std::optional<TFileStamp> FileStampOf(const std::string& path);
/// The stamp of an open file.
std::optional<TFileStamp> FileStampOfDescriptor(int fd);
/// The existing file whose name equals the path's name without regard to ASCII letter case, in the
/// path's folder; the exact name wins when it exists. Files that the legacy application makes under
/// its emulator come in upper case.
std::optional<std::string> FindFileIgnoringCase(const std::string& path);
/// Every existing file of the folder whose name equals the path's name without regard to ASCII case.
std::vector<std::string> FindAllCaseVariants(const std::string& path);

/// The whole file; throws Exception naming the file when it cannot be read.
std::string ReadFileBytes(const std::string& path);
/// A new empty file in the path's folder, named after the path (".NAME.XXXXXX"), with the permissions of
/// the regular file of the writer's own that it is to replace (within the umask, without set-id bits), else
/// readable and writable by its owner only (the files hold birth numbers and wages). Returns its descriptor
/// and sets temporaryPath; throws Exception naming the path when it cannot be made.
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
