#pragma once
// TSpravaDosBox: the hand-off from the program's main window. Started by the legacy application (with a
// command-line argument) the program tries the write until the hand-off file can be opened, then closes
// the window; started by hand it only closes the window. A try follows each sign that the file may have
// become free (a program closed it or ended, it appeared, its permissions changed), with a slower re-check
// for locks let go without such a sign. When the file has not been opened for WaitLimit the user is asked
// whether to wait on; "no" ends the hand-off without the write and closes the window.
#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QWidget;

class ISpravaDosBox
{
public:
    virtual ~ISpravaDosBox() = default;
    /// Starts the hand-off; call once (test IsSpusteno first).
    virtual void Execute(const std::string& cestaParamWin, bool importovano) = 0;
    /// True once the hand-off is finished: written, given up after a reported failure, or abandoned.
    virtual bool GetHotovo() const = 0;
    virtual bool IsSpusteno() const = 0;
    /// Raises Exception naming the file, its owner and what to do when the hand-off that Execute would write
    /// cannot be recorded (TSpravaParamWin::OverZapis); nothing for a program started by hand, whose hand-off
    /// touches no file. For a caller that must know before it saves or sends anything.
    virtual void OverZapis(const std::string& cestaParamWin) const = 0;
    /// Ends a waiting hand-off without the write (the user chose to leave); the window is not closed.
    virtual void Abandon() = 0;
    /// Runs the window's events until the hand-off is finished or the time has passed, whichever comes
    /// first; returns GetHotovo(). For a caller that must not return before the hand-off (a window's end).
    /// A limit of std::chrono::milliseconds::max() waits for the end alone.
    virtual bool WaitUntilDone(std::chrono::milliseconds limit) = 0;
};

struct TDosBoxOptions
{
    /// Whether the legacy application started the program; by default, whether it has a command-line
    /// argument.
    std::optional<bool> IsDosBox;
    /// Shows a failure of an attempt; by default a critical message box over the window.
    std::function<void(const std::exception&)> ShowError;
    /// Re-check without a sign from the file system (a lock let go while the file stays open); at most
    /// 100 ms where the file system gives no signs.
    int IntervalMs = 1000;
    /// How long the file may stay unopenable before the user is asked; zero: never asked here (a caller
    /// that asks itself around WaitUntilDone).
    std::chrono::milliseconds WaitLimit{30000};
    /// Asks a yes/no question; by default a message box over the window.
    std::function<bool(const std::string&)> Ask;
    /// Called with the attempt's number (from 1) before each attempt; the legacy side's stand-in in tests.
    std::function<void(int)> BeforeAttempt;
};

/// The question after WaitLimit.
inline constexpr const char* OtazkaCekatDal = "Soubor pro předání řízení nelze otevřít. Čekat dál?";

/// The hand-off for the window, which it closes at the end (the window is referenced, not owned).
std::shared_ptr<ISpravaDosBox> CreateSpravaDosBox(QWidget* form, TDosBoxOptions options = {});
