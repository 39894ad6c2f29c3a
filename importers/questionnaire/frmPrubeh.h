#pragma once
// TformPrubeh: the modal progress window of a worker run. It starts the worker on its first activation,
// shows its steps and errors, cannot be closed while the worker runs, and closes at the worker's end.
#include <QDialog>

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class TThreadPrubeh;

class TformPrubeh : public QDialog
{
    Q_OBJECT
public:
    explicit TformPrubeh(QWidget* owner);

    TThreadPrubeh* Vlakno() const { return FVlakno; }
    /// The thread to run, not owned; set before the window is shown.
    void SetVlakno(TThreadPrubeh* vlakno) { FVlakno = vlakno; }
    void SetPopis(const std::string& popis);
    /// What the step the worker starts is about (an employee's name), shown after "n z N".
    void SetPopisKroku(std::function<QString(int)> popisKroku) { FPopisKroku = std::move(popisKroku); }

    QLabel* labPopis;
    QProgressBar* pbPrubeh;
    /// "n z N" and the step's description while the worker runs.
    QLabel* labKrok;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void FormActivate();
    void PocetKroku(TThreadPrubeh* sender);
    void ZacatekKroku(TThreadPrubeh* sender, int krok);
    void DalsiKrok(TThreadPrubeh* sender);
    void KonecVlakna(TThreadPrubeh* sender);
    void ZobrazChybu(TThreadPrubeh* sender);
    bool BeziVlakno() const;

    bool FAktivni = false;
    bool FKonec = false;
    TThreadPrubeh* FVlakno = nullptr;
    std::function<QString(int)> FPopisKroku;
};
