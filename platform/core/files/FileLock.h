#pragma once
// Whole-file exclusive locks as other programs see them: a flock and a write record lock of the open file
// description (F_OFD_SETLK). A DOS emulator maps the legacy application's file sharing onto one or the
// other, so either one held elsewhere means "in use".
#include <string>

/// Takes both locks on a descriptor open for reading and writing; false when another process holds either. A
/// descriptor open for reading only takes the flock and sees a record lock held elsewhere.
bool LockWholeFile(int fd);
/// Opens an existing regular file and locks it for the time its contents are replaced. Returns the
/// descriptor to close after the replacement, or -1 when there is no such file to respect; throws
/// Exception(HeldElsewhereMessage) when another process holds it by either lock.
int HoldForReplacement(const std::string& path);
/// What a clerk reads about a file that another program holds: "Soubor ... používá jiný program", and that
/// closing that program or window lets the clerk try again.
std::string HeldElsewhereMessage(const std::string& path);
