#pragma once
// Exclusive access to legacy files: open plus flock(LOCK_EX | LOCK_NB) and a whole-file write record lock
// of the open file description (F_OFD_SETLK), the only coordination with the legacy application. Which of
// the two it sees depends on how its emulator maps file sharing; either one held elsewhere means "locked".
#include <string>

/// Opens the file for reading and writing and locks it; with create a missing file is made empty, with a new
/// data file's rights (GiveNewFileRights). Returns the descriptor, or -1 when the file is missing (without
/// create) or another process holds it by either lock: what may change by itself. A file that can never be
/// opened so (no access, a read-only disk, a folder at its name, a path through a file) throws Exception
/// naming the file and the reason.
int OpenExclusive(const std::string& path, bool create);
/// As OpenExclusive, but such a failure sets error to its errno (EINVAL: not a regular file) instead of
/// throwing; error is 0 when -1 means missing or held elsewhere.
int TryOpenExclusive(const std::string& path, bool create, int& error);
/// The message for a failure of TryOpenExclusive: the file and the reason in Czech.
std::string DuvodNeotevreni(const std::string& path, int error);
/// The legacy layer's message for a file that another process holds: the file, and what the clerk can do
/// (HeldElsewhereMessage).
std::string ZpravaDrzenJinde(const std::string& path);
/// Takes both locks on an open descriptor (read and write); false when another process holds either.
bool LockExclusive(int handle);
/// Closes a descriptor from OpenExclusive (the lock goes with it); -1 is ignored.
void CloseExclusive(int handle);
/// Deletes every letter-case variant of the file's name in its folder. Each is locked first, so a file
/// that another process holds is left alone and false is returned.
bool DeleteExclusive(const std::string& path);
/// The size of the open file in bytes, or -1.
long long FileSizeOf(int handle);
/// Writes all bytes at the offset; false when the system writes fewer.
bool WriteAt(int handle, long long offset, const void* data, std::size_t count);
/// Reads up to count bytes at the offset; the number read, or -1 on an error of the system.
long long ReadAt(int handle, long long offset, void* data, std::size_t count);
