#pragma once
// TThreadPrubeh: a worker thread that tells a window how far it has come: the number of steps, the step it
// starts, each step done, an error, and its end. The window chooses how each notification reaches it (queued,
// or blocking for the error so that the worker waits until the message is closed).
#include <QThread>

#include <string>

class TThreadPrubeh : public QThread
{
    Q_OBJECT
public:
    using QThread::QThread;

    int PocetKroku() const { return GetPocetKroku(); }
    /// The last error; read by the window while the worker waits in the blocking error notification.
    std::string ChybovaZprava() const { return GetChybovaZprava(); }

signals:
    void onPocetKroku(TThreadPrubeh* sender);
    /// krok: the step the worker starts now, counted from 0.
    void onZacatekKroku(TThreadPrubeh* sender, int krok);
    void onDalsiKrok(TThreadPrubeh* sender);
    void onKonecVlakna(TThreadPrubeh* sender);
    void onChybaVeVlakne(TThreadPrubeh* sender);

protected:
    virtual int GetPocetKroku() const = 0;
    virtual std::string GetChybovaZprava() const = 0;
    virtual void DoPocetKroku() { emit onPocetKroku(this); }
    virtual void DoZacatekKroku(int krok) { emit onZacatekKroku(this, krok); }
    virtual void DoDalsiKrok() { emit onDalsiKrok(this); }
    virtual void DoKonecVlakna() { emit onKonecVlakna(this); }
    virtual void DoChybaVeVlakne() { emit onChybaVeVlakne(this); }
};
