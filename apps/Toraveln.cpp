// Toraveln: imports the social-security identifiers CSV into "idcssz.000" and hands control back to the
// legacy application. An argument, whatever it says, means the legacy application started the program.
#include "importers/identifiers/frmProgram.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName("Toraveln");
    TformProgram formProgram;
    formProgram.show();
    return app.exec();
}
