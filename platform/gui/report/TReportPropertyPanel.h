#pragma once
// TReportPropertyPanel: the designer's property panel: position and size in millimetres of the selected
// object; text, font, alignment, word wrap, frame and display format of a memo; height and data set
// of a band. Every edit goes to the document as one undo step per property and object.
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPlainTextEdit;
class QLineEdit;
class TReportDesignDocument;
class TReportElement;

class TReportPropertyPanel : public QWidget
{
    Q_OBJECT
public:
    TReportPropertyPanel(TReportDesignDocument& document, const QStringList& linkNames,
                         QWidget* parent = nullptr);
    /// Shows the selection's values.
    void Refresh();

private:
    TReportElement* Object() const;
    void Apply(const QString& attribute, const QString& value);
    void ApplyGeometry();
    void ApplyFrame();
    void ApplyFont();

    TReportDesignDocument& FDocument;
    bool FRefreshing = false;
    QLabel* labName;
    QWidget* grpGeometry;
    QDoubleSpinBox* spnLeft;
    QDoubleSpinBox* spnTop;
    QDoubleSpinBox* spnWidth;
    QDoubleSpinBox* spnHeight;
    QWidget* grpMemo;
    QPlainTextEdit* edtText;
    QComboBox* cmbFontName;
    QDoubleSpinBox* spnFontSize;
    QCheckBox* chkBold;
    QCheckBox* chkItalic;
    QCheckBox* chkUnderline;
    QComboBox* cmbHAlign;
    QComboBox* cmbVAlign;
    QCheckBox* chkWordWrap;
    QCheckBox* chkFrameLeft;
    QCheckBox* chkFrameTop;
    QCheckBox* chkFrameRight;
    QCheckBox* chkFrameBottom;
    QDoubleSpinBox* spnFrameWidth;
    QComboBox* cmbFormatKind;
    QLineEdit* edtFormatStr;
    QWidget* grpBand;
    QDoubleSpinBox* spnBandHeight;
    QComboBox* cmbDataSet;
};
