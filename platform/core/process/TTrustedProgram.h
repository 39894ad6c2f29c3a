#pragma once
// TTrustedProgram: a program opened once to be judged and then run, so that what was checked is what runs.
// The opened file must belong to root or the running user and nobody else may write it, and so must every
// folder on its way (Permissions.h); RunProcess and StartDetached (TProcess.h) run it.
#include <string>

class TTrustedProgram
{
public:
    /// Opens the file at the path (links followed) and judges it and the folders on its way. A relative path
    /// is taken against the working folder.
    explicit TTrustedProgram(const std::string& path);
    ~TTrustedProgram();
    TTrustedProgram(const TTrustedProgram&) = delete;
    TTrustedProgram& operator=(const TTrustedProgram&) = delete;

    /// Why the program may not be trusted, a whole sentence naming the file or the folder; "" otherwise.
    const std::string& Refusal() const { return FRefusal; }
    /// Why it cannot be started otherwise (no such file, not executable); "" otherwise.
    const std::string& Error() const { return FError; }
    bool Runnable() const { return FDescriptor >= 0 && FRefusal.empty() && FError.empty(); }

    const std::string& Path() const { return FPath; }
    const std::string& RealPath() const { return FRealPath; }
    /// The opened file, which an executable runs from (fexecve).
    int Descriptor() const { return FDescriptor; }
    /// A script ("#!") runs by its real path: its interpreter opens it again by name, and the name the script
    /// sees as $0 stays a real one. Its folders were judged, so nobody else can have put another file there.
    bool Script() const { return FScript; }

private:
    std::string FPath;
    std::string FRealPath;
    std::string FRefusal;
    std::string FError;
    int FDescriptor = -1;
    bool FScript = false;
};
