#pragma once
// TReportPropertyPanel: the designer's property panel: position and size in millimetres of the selected
// object; text, font, alignment, word wrap, frame and display format of a memo; of a band its height,
// link (data bands), group condition, child band, row count and the print flags of its kind. Every edit
// goes to the document as one undo step per property and object.
#include <QWidget>

#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QSpinBox;
class QPlainTextEdit;
class QLineEdit;
class TReportDesignDocument;
class TReportElement;

class TReportPropertyPanel : public QWidget
{
    Q_OBJECT
public:
    /// conditions are the expressions offered for a group condition (Link."Field").
    TReportPropertyPanel(TReportDesignDocument& document, const QStringList& linkNames,
                         const QStringList& conditions = {}, QWidget* parent = nullptr);
    /// Shows the selection's values.
    void Refresh();
    /// Width that shows every editor of every kind of selection at its preferred size.
    int EditorsWidth() const { return FEditorsWidth; }

private:
    TReportElement* Object() const;
    void Apply(const QString& attribute, const QString& value);
    void ApplyGeometry();
    void ApplyFrame();
    void ApplyFont();
    void ApplyBand(const QString& attribute, const QString& value);
    void RefreshBand(TReportElement* band);

    TReportDesignDocument& FDocument;
    bool FRefreshing = false;
    int FEditorsWidth = 0;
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
    QFormLayout* FBandForm;
    QDoubleSpinBox* spnBandHeight;
    QComboBox* cmbDataSet;
    QComboBox* cmbCondition;
    QComboBox* cmbChild;
    QSpinBox* spnRowCount;
    std::vector<QCheckBox*> FBandFlags; // one per entry of the flag table
};
