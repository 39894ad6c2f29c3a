#pragma once
// TOtherUser: for the life of the object the test process acts, by its effective ids only, as a made-up user
// whom no account has, so that checks of what the running user may write and trust see what a clerk would.
// Tests run as root, whom no folder's mode stops; the change needs root, and Active() says whether it was
// made.
#include <sys/types.h>
#include <unistd.h>

class TOtherUser
{
public:
    static constexpr uid_t Uid = 54321;
    static constexpr gid_t Gid = 54321;

    TOtherUser()
    {
        if (::geteuid() != 0)
            return;
        if (::setegid(Gid) != 0)
            return;
        if (::seteuid(Uid) != 0) {
            (void)::setegid(0);
            return;
        }
        FActive = true;
    }
    ~TOtherUser()
    {
        if (!FActive)
            return;
        // Root again: the real and saved ids stayed root's.
        (void)::seteuid(0);
        (void)::setegid(0);
    }
    TOtherUser(const TOtherUser&) = delete;
    TOtherUser& operator=(const TOtherUser&) = delete;

    bool Active() const { return FActive; }

private:
    bool FActive = false;
};
