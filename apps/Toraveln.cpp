// Toraveln: imports the social-security identifiers CSV into "idcssz.000" and hands control back to the
// legacy application. An argument, whatever it says, means the legacy application started the program.
#include "frame/TCzechUi.h"
#include "importers/identifiers/frmProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Toraveln");
    InstallCzechUi(app);
    app.setFont(CzechFont("Segoe UI", 9));
    TformProgram formProgram;
    formProgram.show();
    return app.exec();
}
