#pragma once
// TThreadPoslatMail: hands one e-mail (subject, body, one attachment, no recipient) to the desktop mail
// client's compose window on a thread of its own; a mail client that cannot be started is reported once.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class TThreadPoslatMail
{
public:
    const std::string& Subjekt() const { return FSubjekt; }
    void SetSubjekt(const std::string& value) { FSubjekt = value; }
    const std::string& TeloMailu() const { return FTeloMailu; }
    void SetTeloMailu(const std::string& value) { FTeloMailu = value; }
    const std::string& CestaSouboru() const { return FCestaSouboru; }
    void SetCestaSouboru(const std::string& value) { FCestaSouboru = value; }
    /// Told, on the mail thread, why the mail client could not take the mail; the file stays saved.
    void SetOnChyba(std::function<void(const std::string&)> value) { FOnChyba = std::move(value); }
    /// Told, on the mail thread, that the mail client took the mail.
    void SetOnPrevzato(std::function<void()> value) { FOnPrevzato = std::move(value); }

    /// Starts xdg-email with an argument vector and waits for it; a failure goes to the OnChyba handler as
    /// "Poštovního klienta nelze spustit: …; soubor je uložen v …".
    void Execute();
    /// Runs Execute on a detached thread that frees the object when it ends.
    static void Start(std::unique_ptr<TThreadPoslatMail> thread);
    /// Waits up to the limit for every started thread to end; true when none is left. The program calls
    /// it before it ends, so that a mail sent just before closing still reaches the mail client.
    static bool WaitForAll(std::chrono::milliseconds limit);

private:
    std::string FSubjekt;
    std::string FTeloMailu;
    std::string FCestaSouboru;
    std::function<void(const std::string&)> FOnChyba;
    std::function<void()> FOnPrevzato;
};
