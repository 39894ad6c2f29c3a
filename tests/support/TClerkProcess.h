#pragma once
// Clerks of one office for tests run as root: made-up users A and B, each with a group of their own, both
// members of the office's group, as two clerks share the legacy application's data folder. A TClerkProcess
// runs an action as one of them in a child process and keeps the process (and what the action holds open,
// such as a window's lock) until Release or the object's end.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct TClerk
{
    uid_t Uid;
    gid_t Gid;
    std::vector<gid_t> Groups;
};

/// The office's group, and a group neither clerk belongs to.
inline constexpr gid_t OfficeGroup = 61000;
inline constexpr gid_t StrangersGroup = 61009;
inline const TClerk ClerkA{61001, 61001, {OfficeGroup}};
inline const TClerk ClerkB{61002, 61002, {OfficeGroup}};

/// Why clerks cannot be made here (not root), or "" when they can.
std::string WhyNoClerks();

class TClerkProcess
{
public:
    /// Runs the action as the clerk in a child process, with the umask given, and returns once it has
    /// ended; its result is Result(). The child stays until Release.
    TClerkProcess(const TClerk& clerk, const std::function<std::string()>& action, mode_t umask = 022);
    ~TClerkProcess() { Release(); }
    TClerkProcess(const TClerkProcess&) = delete;
    TClerkProcess& operator=(const TClerkProcess&) = delete;

    /// What the action returned, or why it did not return ("(child ended: ...)").
    const std::string& Result() const { return FResult; }
    /// Ends the child process (whatever it held goes with it) and waits for it.
    void Release();

private:
    int FPid = -1;
    int FReleasePipe = -1;
    std::string FResult;
};

/// Runs the action as the clerk in a child process that ends at once; returns what the action returned.
std::string AsClerk(const TClerk& clerk, const std::function<std::string()>& action, mode_t umask = 022);
