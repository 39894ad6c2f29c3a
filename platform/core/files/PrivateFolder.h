#pragma once
// PrivateFolder: folders of the user's own for the files the programs hand to an outside program (the mail
// client, the form filler). Each hand-over gets a fresh folder that only its owner may read, so that another
// window, another firm or another clerk can neither replace nor read the file before the outside program
// does; the folder stays after the program ends (a mail client may read its attachment when the mail is
// sent).
#include <array>
#include <chrono>
#include <string>
#include <string_view>

/// How long a hand-over folder is kept: older ones are removed at a later start.
inline constexpr std::chrono::hours PrivateFolderLifetime{24 * 3};
/// What hand-over folders are made for: "posta" (mail attachments), "reldp" (the form filler's files).
inline constexpr std::array<std::string_view, 2> PrivateFolderPurposes{"posta", "reldp"};

/// The user's own folder of the programs: $XDG_CACHE_HOME/kalvex26/, else ~/.cache/kalvex26/, made 0700
/// when missing (and set to 0700 when found wider). Throws Exception naming it when it cannot be made, is a
/// link or is not the user's own.
std::string PrivateCacheFolder();
/// A new empty folder of PrivateCacheFolder() named "<purpose>-XXXXXX", readable by its owner only, with a
/// trailing "/"; the purpose is one of PrivateFolderPurposes. The first call of a process removes the
/// hand-over folders older than PrivateFolderLifetime first.
std::string NewPrivateFolder(const std::string& purpose);
/// Whether the name is one NewPrivateFolder gives: a purpose, "-" and six letters or digits.
bool IsPrivateFolderName(std::string_view name);
/// Removes the hand-over folders of PrivateCacheFolder() (IsPrivateFolderName, the user's own, never what a
/// link there points to) whose last change is older than the age given; whatever else the clerk keeps there
/// stays. Returns how many it removed.
int RemoveOldPrivateFolders(std::chrono::seconds age);

/// A NewPrivateFolder for one hand-over, taken away again at the end of its scope when it is still empty (the
/// file meant for it was never written); a folder holding its file stays for the outside program.
class TPrivateFolder
{
public:
    explicit TPrivateFolder(const std::string& purpose) : FPath(NewPrivateFolder(purpose)) {}
    ~TPrivateFolder();
    TPrivateFolder(const TPrivateFolder&) = delete;
    TPrivateFolder& operator=(const TPrivateFolder&) = delete;

    /// The folder, with a trailing "/".
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
};
