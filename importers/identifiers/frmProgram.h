#pragma once
// TformProgram: the identifier importer's only window: the CSV file's path and "Start", which carries the
// file into "idcssz.000" and hands control back to the legacy application.
#include "legacydb/USpravaDosBox.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class THandOffCloseGuard;

class TformProgram : public QWidget
{
    Q_OBJECT
public:
    /// dosBoxOptions: the hand-off's settings; by default a command-line argument means the legacy
    /// application started the program and waits for the hand-off file.
    explicit TformProgram(QWidget* parent = nullptr, TDosBoxOptions dosBoxOptions = {});
    ~TformProgram() override;

    /// The open dialog "dlgVyberSoubor": the chosen file, nothing when cancelled. Tests replace it.
    std::function<std::optional<QString>(QWidget*)> dlgVyberSoubor;

    QLabel* labSouborExcel;
    QLineEdit* edSouborCSV;
    QToolButton* btnVyberSoubor;
    QPushButton* btnStart;
    /// Where the import goes, shown only when the program was started by hand; nullptr otherwise.
    QLabel* labBezParametru = nullptr;
    /// Why nothing can be imported here, shown only when the clerk may not write the program folder;
    /// nullptr otherwise.
    QLabel* labSlozkaProgramu = nullptr;

    /// What the clerk is told at start when the program folder cannot take the import.
    static std::string ZpravaSlozkaBezZapisu(const std::string& SlozkaProgramu);

    void btnVyberSouborClick();
    void btnStartClick();

    /// The hand-off file beside the program.
    const std::string& CestaParamWin() const { return FCestaParamWin; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate(TDosBoxOptions dosBoxOptions);
    /// The import writes into the program folder: one the clerk may not write is said at start, and the
    /// window offers nothing to choose.
    void ZkontrolujSlozkuProgramu();
    void FormClose(QCloseEvent* event);

    std::shared_ptr<ISpravaDosBox> FSpravaDosBox;
    std::string FCestaParamWin;
    std::unique_ptr<THandOffCloseGuard> FCloseGuard;
};
