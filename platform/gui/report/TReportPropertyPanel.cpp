/*
 * Builds the side panel that edits the selected report element: a geometry group for any single
 * object, a memo group for text objects and a band group for a selected band. Refresh() copies the
 * document's attribute values into the editors with FRefreshing set, so the signals those setters
 * fire reach the Apply methods and return at once. Edits by the user go the other way: each
 * editor's signal calls Apply, ApplyBand, ApplyGeometry, ApplyFrame or ApplyFont, and these write
 * string attributes through the document, with a key built from the attribute and the element's
 * Name. Lengths are edited in millimetres and stored in report units through ReportUnitsPerMm.
 */
#include "platform/gui/report/TReportPropertyPanel.h"

#include "platform/gui/report/TReportDefinition.h"
#include "platform/gui/report/TReportDesignDocument.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Stored attribute values in the same order as the entries the constructor adds to cmbHAlign,
// cmbVAlign and cmbFormatKind. A combo index is used directly as an index into these arrays, and
// IndexOf maps a value back, so the two orders must stay the same.
const char* const HAligns[] = {"haLeft", "haCenter", "haRight", "haBlock"};
const char* const VAligns[] = {"vaTop", "vaCenter", "vaBottom"};
const char* const FormatKinds[] = {"fkText", "fkNumeric", "fkDateTime", "fkBoolean"};

// One entry gives one check box row in the band group. Attribute is both the stored attribute and
// the suffix of the box's object name.
struct TBandFlag
{
    const char* Attribute;
    const char* Text; // UTF-8
    // Shown when the band lacks the attribute, because it is passed to Flag() as its fallback.
    bool Default;
    const char* Kinds; // element names separated by blanks; nullptr: every band
};

// FBandFlags gets its boxes in this order, and RefreshBand reads both lists with the same index.
const TBandFlag BandFlags[] = {
    {"StartNewPage", "Začít na nové stránce", false,
     "TfrxGroupHeader TfrxMasterData TfrxDetailData TfrxSubdetailData TfrxReportSummary"},
    {"ReprintOnNewPage", "Opakovat na každé stránce", false, "TfrxHeader TfrxGroupHeader"},
    {"KeepTogether", "Držet skupinu pohromadě", false, "TfrxGroupHeader"},
    {"PrintIfDetailEmpty", "Tisknout i bez detailních dat", false, "TfrxMasterData TfrxDetailData"},
    {"PrintOnFirstPage", "Tisknout na první stránce", true, "TfrxPageHeader TfrxPageFooter"},
    {"PrintOnLastPage", "Tisknout na poslední stránce", true, "TfrxPageHeader TfrxPageFooter"},
    {"Stretched", "Zvětšovat podle obsahu", false, nullptr},
};

// kinds is split on single blanks and compared whole. "TfrxHeader TfrxGroupHeader" matches
// "TfrxGroupHeader" but not "TfrxPageHeader". A null kinds matches any element.
bool OfKind(const char* kinds, const QString& elementName)
{
    return !kinds || QString::fromLatin1(kinds).split(' ').contains(elementName);
}

QComboBox* NewCombo(QWidget* parent, const char* name, bool editable, int characters)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    // Long entries (font families, expressions) must not widen the panel past its room.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(characters);
    return combo;
}

void SetEditText(QComboBox* combo, const QString& text)
{
    if (combo->currentText() != text) // keeps the cursor where the user types
        combo->setEditText(text);
}

// keyboardTracking off makes valueChanged fire when editing ends rather than on each keystroke, so
// typing "12.5" writes one value instead of three. Only spnLeft and spnTop accept negative values,
// down to -1000.
QDoubleSpinBox* NewSpin(QWidget* parent, const char* name, double max, double step = 0.5)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setRange(name == QLatin1String("spnLeft") || name == QLatin1String("spnTop") ? -1000 : 0, max);
    spin->setDecimals(2);
    spin->setSingleStep(step);
    spin->setKeyboardTracking(false);
    return spin;
}

QCheckBox* NewCheck(QWidget* parent, const char* name, const QString& text)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(name);
    return check;
}

// Linear search over a fixed array. A value not in it gives fallback, so an unknown "HAlign" shows
// the first entry, and nothing is written back because Refresh holds FRefreshing.
template <size_t N> int IndexOf(const char* const (&values)[N], const QString& value, int fallback = 0)
{
    for (size_t i = 0; i < N; ++i)
        if (value == QLatin1String(values[i]))
            return static_cast<int>(i);
    return fallback;
}

} // namespace

TReportPropertyPanel::TReportPropertyPanel(TReportDesignDocument& document, const QStringList& linkNames,
                                           const QStringList& conditions, QWidget* parent)
    : QWidget(parent), FDocument(document)
{
    setObjectName("pnlProperties");
    auto* layout = new QVBoxLayout(this);
    labName = new QLabel(this);
    labName->setObjectName("labName");
    layout->addWidget(labName);

    grpGeometry = new QWidget(this);
    auto* geometry = new QFormLayout(grpGeometry);
    spnLeft = NewSpin(grpGeometry, "spnLeft", 2000);
    spnTop = NewSpin(grpGeometry, "spnTop", 2000);
    spnWidth = NewSpin(grpGeometry, "spnWidth", 2000);
    spnHeight = NewSpin(grpGeometry, "spnHeight", 2000);
    geometry->addRow(QStringLiteral("Vlevo (mm)"), spnLeft);
    geometry->addRow(QStringLiteral("Nahoře (mm)"), spnTop);
    geometry->addRow(QStringLiteral("Šířka (mm)"), spnWidth);
    geometry->addRow(QStringLiteral("Výška (mm)"), spnHeight);
    layout->addWidget(grpGeometry);

    grpMemo = new QWidget(this);
    auto* memo = new QFormLayout(grpMemo);
    edtText = new QPlainTextEdit(grpMemo);
    edtText->setObjectName("edtText");
    edtText->setMaximumHeight(90);
    edtText->setTabChangesFocus(true); // a tab in a template's text is never wanted; Tab goes on
    // Editable, so a family that is not in the list can be typed in.
    cmbFontName = NewCombo(grpMemo, "cmbFontName", true, 14);
    cmbFontName->addItems({"Arial", "Times New Roman", "Courier New", "Tahoma", "Verdana"});
    cmbFontName->addItems(QFontDatabase::families());
    spnFontSize = NewSpin(grpMemo, "spnFontSize", 200, 1);
    chkBold = NewCheck(grpMemo, "chkBold", QStringLiteral("Tučné"));
    chkItalic = NewCheck(grpMemo, "chkItalic", QStringLiteral("Kurzíva"));
    chkUnderline = NewCheck(grpMemo, "chkUnderline", QStringLiteral("Podtržené"));
    cmbHAlign = new QComboBox(grpMemo);
    cmbHAlign->setObjectName("cmbHAlign");
    cmbHAlign->addItems({QStringLiteral("Vlevo"), QStringLiteral("Na střed"), QStringLiteral("Vpravo"),
                         QStringLiteral("Do bloku")});
    cmbVAlign = new QComboBox(grpMemo);
    cmbVAlign->setObjectName("cmbVAlign");
    cmbVAlign->addItems({QStringLiteral("Nahoru"), QStringLiteral("Na střed"), QStringLiteral("Dolů")});
    chkWordWrap = NewCheck(grpMemo, "chkWordWrap", QStringLiteral("Zalamovat řádky"));
    chkFrameLeft = NewCheck(grpMemo, "chkFrameLeft", QStringLiteral("vlevo"));
    chkFrameTop = NewCheck(grpMemo, "chkFrameTop", QStringLiteral("nahoře"));
    chkFrameRight = NewCheck(grpMemo, "chkFrameRight", QStringLiteral("vpravo"));
    chkFrameBottom = NewCheck(grpMemo, "chkFrameBottom", QStringLiteral("dole"));
    spnFrameWidth = NewSpin(grpMemo, "spnFrameWidth", 20, 0.5);
    cmbFormatKind = new QComboBox(grpMemo);
    cmbFormatKind->setObjectName("cmbFormatKind");
    cmbFormatKind->addItems({QStringLiteral("Text"), QStringLiteral("Číslo"), QStringLiteral("Datum a čas"),
                             QStringLiteral("Logická hodnota")});
    edtFormatStr = new QLineEdit(grpMemo);
    edtFormatStr->setObjectName("edtFormatStr");
    auto* style = new QHBoxLayout;
    style->addWidget(chkBold);
    style->addWidget(chkItalic);
    style->addWidget(chkUnderline);
    auto* frame = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(chkFrameLeft), static_cast<QWidget*>(chkFrameTop),
                       static_cast<QWidget*>(chkFrameRight), static_cast<QWidget*>(chkFrameBottom)})
        frame->addWidget(w);
    memo->addRow(QStringLiteral("Text"), edtText);
    memo->addRow(QStringLiteral("Písmo"), cmbFontName);
    memo->addRow(QStringLiteral("Velikost (pt)"), spnFontSize);
    memo->addRow(QString(), style);
    memo->addRow(QStringLiteral("Vodorovně"), cmbHAlign);
    memo->addRow(QStringLiteral("Svisle"), cmbVAlign);
    memo->addRow(QString(), chkWordWrap);
    memo->addRow(QStringLiteral("Rámeček"), frame);
    memo->addRow(QStringLiteral("Tloušťka čáry"), spnFrameWidth);
    memo->addRow(QStringLiteral("Formát"), cmbFormatKind);
    memo->addRow(QStringLiteral("Maska formátu"), edtFormatStr);
    layout->addWidget(grpMemo);

    grpBand = new QWidget(this);
    auto* band = new QFormLayout(grpBand);
    spnBandHeight = NewSpin(grpBand, "spnBandHeight", 2000);
    cmbDataSet = NewCombo(grpBand, "cmbDataSet", true, 14);
    // The empty first entry is written as an empty DataSetName when chosen.
    cmbDataSet->addItem(QString());
    cmbDataSet->addItems(linkNames);
    cmbCondition = NewCombo(grpBand, "cmbCondition", true, 18);
    cmbCondition->addItems(conditions);
    cmbChild = NewCombo(grpBand, "cmbChild", false, 10);
    spnRowCount = new QSpinBox(grpBand);
    spnRowCount->setObjectName("spnRowCount");
    spnRowCount->setRange(0, 100000);
    spnRowCount->setKeyboardTracking(false);
    // Kept so that RefreshBand can show only the rows that apply to the selected band's kind.
    FBandForm = band;
    band->addRow(QStringLiteral("Výška pásu (mm)"), spnBandHeight);
    band->addRow(QStringLiteral("Propojení dat"), cmbDataSet);
    band->addRow(QStringLiteral("Podmínka skupiny"), cmbCondition);
    band->addRow(QStringLiteral("Řádků bez dat"), spnRowCount);
    band->addRow(QStringLiteral("Podřízený pás"), cmbChild);
    for (const auto& flag : BandFlags) {
        // The object name is set on the next line, as "chk" plus the attribute, for example
        // "chkStartNewPage".
        auto* check = NewCheck(grpBand, "", QString::fromUtf8(flag.Text));
        check->setObjectName(QStringLiteral("chk") + flag.Attribute);
        band->addRow(QString(), check);
        FBandFlags.push_back(check);
        // A QString copy is captured by value, so the lambda does not depend on the loop variable
        // after the loop.
        const QString attribute = flag.Attribute;
        connect(check, &QCheckBox::toggled, this, [this, attribute](bool on) {
            ApplyBand(attribute, on ? QStringLiteral("True") : QStringLiteral("False"));
        });
    }
    layout->addWidget(grpBand);
    layout->addStretch();

    for (QDoubleSpinBox* spin : {spnLeft, spnTop, spnWidth, spnHeight})
        connect(spin, &QDoubleSpinBox::valueChanged, this, [this] { ApplyGeometry(); });
    connect(edtText, &QPlainTextEdit::textChanged, this, [this] {
        QString text = edtText->toPlainText();
        // The editor separates lines with '\n', while stored texts use "\r\n": "a\nb" is written
        // as "a\r\nb".
        text.replace('\n', "\r\n");
        Apply("Text", text);
    });
    connect(cmbFontName, &QComboBox::currentTextChanged, this, [this] { ApplyFont(); });
    connect(spnFontSize, &QDoubleSpinBox::valueChanged, this, [this] { ApplyFont(); });
    for (QCheckBox* check : {chkBold, chkItalic, chkUnderline})
        connect(check, &QCheckBox::toggled, this, [this] { ApplyFont(); });
    connect(cmbHAlign, &QComboBox::currentIndexChanged, this, [this](int i) { Apply("HAlign", HAligns[i]); });
    connect(cmbVAlign, &QComboBox::currentIndexChanged, this, [this](int i) { Apply("VAlign", VAligns[i]); });
    connect(chkWordWrap, &QCheckBox::toggled, this,
            [this](bool on) { Apply("WordWrap", on ? QStringLiteral("True") : QStringLiteral("False")); });
    for (QCheckBox* check : {chkFrameLeft, chkFrameTop, chkFrameRight, chkFrameBottom})
        connect(check, &QCheckBox::toggled, this, [this] { ApplyFrame(); });
    connect(spnFrameWidth, &QDoubleSpinBox::valueChanged, this, [this] { ApplyFrame(); });
    connect(cmbFormatKind, &QComboBox::currentIndexChanged, this,
            [this](int i) { Apply("DisplayFormat.Kind", FormatKinds[i]); });
    connect(edtFormatStr, &QLineEdit::textEdited, this,
            [this](const QString& text) { Apply("DisplayFormat.FormatStr", text); });
    // Skipped while refreshing or without a band. BeginChange then SetBandHeight converts
    // millimetres to report units.
    connect(spnBandHeight, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        if (FRefreshing || !FDocument.SelectedBand())
            return;
        FDocument.BeginChange("band-height:" + FDocument.SelectedBand()->Attribute("Name"));
        FDocument.SetBandHeight(FDocument.SelectedBand(), mm * ReportUnitsPerMm);
    });
    connect(cmbDataSet, &QComboBox::currentTextChanged, this, [this](const QString& name) {
        TReportElement* band = FDocument.SelectedBand();
        if (FRefreshing || !band)
            return;
        // The same key is used for removing "DataSet" and for setting "DataSetName", so both edits
        // are made under one change key.
        const QString key = "band:DataSetName:" + band->Attribute("Name");
        // The component name "DataSet" would name the old link beside the new one: it goes.
        if (band->HasAttribute("DataSet")) {
            FDocument.BeginChange(key);
            band->RemoveAttribute("DataSet");
        }
        FDocument.SetAttribute(band, "DataSetName", name, key);
    });
    connect(cmbCondition, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ApplyBand("Condition", text); });
    connect(cmbChild, &QComboBox::currentTextChanged, this,
            [this](const QString& text) { ApplyBand("Child", text); });
    connect(spnRowCount, &QSpinBox::valueChanged, this,
            [this](int rows) { ApplyBand("RowCount", QString::number(rows)); });
    // Every group shown, before Refresh hides those the selection has not.
    FEditorsWidth = minimumSizeHint().width();
    Refresh();
}

// Exactly one selected element, otherwise null. This covers both no selection and several
// selections.
TReportElement* TReportPropertyPanel::Object() const
{
    return FDocument.Selection().size() == 1 ? FDocument.Selection().front() : nullptr;
}

// FRefreshing must be true for the whole body and false at its end. Without it, each setValue or
// setChecked below would write its value back as an edit.
void TReportPropertyPanel::Refresh()
{
    FRefreshing = true;
    TReportElement* object = Object();
    // The band group is used only when no single object is selected. With one object selected, the
    // band group stays hidden.
    TReportElement* band = object ? nullptr : FDocument.SelectedBand();
    // Only these two element names count as texts and get the memo group.
    const bool memo = object && (object->Name() == "TfrxMemoView" || object->Name() == "TfrxSysMemoView");
    grpGeometry->setVisible(object);
    grpMemo->setVisible(memo);
    grpBand->setVisible(band);
    if (object) {
        labName->setText(TReportDesignDocument::KindTitle(object->Name()) + " (" + object->Attribute("Name") +
                         ")");
        spnLeft->setValue(object->Number("Left", 0) / ReportUnitsPerMm);
        spnTop->setValue(object->Number("Top", 0) / ReportUnitsPerMm);
        spnWidth->setValue(object->Number("Width", 0) / ReportUnitsPerMm);
        spnHeight->setValue(object->Number("Height", 0) / ReportUnitsPerMm);
    } else if (band) {
        labName->setText(TReportDesignDocument::BandCaption(*band));
        RefreshBand(band);
    } else {
        // With several elements selected, all groups are hidden and only their count is shown.
        labName->setText(FDocument.Selection().size() > 1
                             ? QStringLiteral("Vybráno objektů: %1").arg(FDocument.Selection().size())
                             : QString());
    }
    if (memo) {
        // The object's definition gives the values below, apart from those read as raw attributes
        // (font name, alignments, format).
        const auto def = ReadObjectDef(*object);
        QString text = def->Text;
        // setPlainText would move the cursor to the start, so an equal text is left alone.
        if (edtText->toPlainText() != text)
            edtText->setPlainText(text);
        cmbFontName->setEditText(object->Attribute("Font.Name", "Arial"));
        // Pixels at 96 per inch become points, rounded to half points: a height of 13 gives 9.75
        // pt, and round(19.5)/2 shows 10.
        spnFontSize->setValue(std::round(def->Font.Height * 72.0 / 96.0 * 2) / 2);
        chkBold->setChecked(def->Font.Bold);
        chkItalic->setChecked(def->Font.Italic);
        chkUnderline->setChecked(def->Font.Underline);
        cmbHAlign->setCurrentIndex(IndexOf(HAligns, object->Attribute("HAlign", "haLeft")));
        cmbVAlign->setCurrentIndex(IndexOf(VAligns, object->Attribute("VAlign", "vaTop")));
        chkWordWrap->setChecked(def->WordWrap);
        chkFrameLeft->setChecked(def->Frame.Left);
        chkFrameTop->setChecked(def->Frame.Top);
        chkFrameRight->setChecked(def->Frame.Right);
        chkFrameBottom->setChecked(def->Frame.Bottom);
        spnFrameWidth->setValue(def->Frame.Width);
        cmbFormatKind->setCurrentIndex(
            IndexOf(FormatKinds, object->Attribute("DisplayFormat.Kind", "fkText")));
        edtFormatStr->setText(object->Attribute("DisplayFormat.FormatStr"));
    }
    FRefreshing = false;
}

void TReportPropertyPanel::RefreshBand(TReportElement* band)
{
    const QString kind = band->Name();
    const bool data = OfKind("TfrxMasterData TfrxDetailData TfrxSubdetailData", kind);
    spnBandHeight->setValue(band->Number("Height", 0) / ReportUnitsPerMm);
    FBandForm->setRowVisible(cmbDataSet, data);
    // Falls back to the "DataSet" attribute, which the cmbDataSet handler removes once a
    // DataSetName is chosen.
    SetEditText(cmbDataSet, band->Attribute("DataSetName", band->Attribute("DataSet")));
    FBandForm->setRowVisible(cmbCondition, kind == "TfrxGroupHeader");
    SetEditText(cmbCondition, band->Attribute("Condition"));
    // The row count editor is shown only for master bands.
    FBandForm->setRowVisible(spnRowCount, kind == "TfrxMasterData");
    spnRowCount->setValue(band->Integer("RowCount", 0));
    // Rebuilt on each refresh: an empty entry meaning none, then every TfrxChild band except this
    // band.
    cmbChild->clear();
    cmbChild->addItem(QString());
    for (const TReportElement* child : FDocument.BandsOfKind("TfrxChild"))
        if (child != band)
            cmbChild->addItem(child->Attribute("Name"));
    // A name the page does not have is shown as it is, so that nothing changes unasked.
    if (cmbChild->findText(band->Attribute("Child")) < 0)
        cmbChild->addItem(band->Attribute("Child"));
    // The combo is not editable, so this selects the matching entry, including a name added just
    // above.
    cmbChild->setCurrentText(band->Attribute("Child"));
    // Each flag row is shown only for the band kinds listed in its entry, and is checked from the
    // attribute or from the entry's default.
    for (size_t i = 0; i < FBandFlags.size(); ++i) {
        FBandForm->setRowVisible(FBandFlags[i], OfKind(BandFlags[i].Kinds, kind));
        FBandFlags[i]->setChecked(band->Flag(BandFlags[i].Attribute, BandFlags[i].Default));
    }
}

// Writes to the band only while no element is selected, since a selected element hides the band
// group. The key has the form "band:attribute:name".
void TReportPropertyPanel::ApplyBand(const QString& attribute, const QString& value)
{
    TReportElement* band = FDocument.SelectedBand();
    if (FRefreshing || !band || !FDocument.Selection().empty())
        return;
    FDocument.SetAttribute(band, attribute, value, "band:" + attribute + ":" + band->Attribute("Name"));
}

// Writes to the single selected object under a key of the form "prop:attribute:name". It does
// nothing during Refresh or when there is no single object.
void TReportPropertyPanel::Apply(const QString& attribute, const QString& value)
{
    TReportElement* object = Object();
    if (FRefreshing || !object)
        return;
    FDocument.SetAttribute(object, attribute, value, "prop:" + attribute + ":" + object->Attribute("Name"));
}

// All four spins are written together as one rectangle in report units: 10 mm left is stored as 10
// * ReportUnitsPerMm.
void TReportPropertyPanel::ApplyGeometry()
{
    TReportElement* object = Object();
    if (FRefreshing || !object)
        return;
    FDocument.BeginChange("geometry:" + object->Attribute("Name"));
    FDocument.SetObjectRect(
        object, QRectF(spnLeft->value() * ReportUnitsPerMm, spnTop->value() * ReportUnitsPerMm,
                       spnWidth->value() * ReportUnitsPerMm, spnHeight->value() * ReportUnitsPerMm));
}

// Bits are left 1, right 2, top 4, bottom 8, which is not the order of the check boxes. Left and
// bottom together give 9. Type and width are written as two separate changes.
void TReportPropertyPanel::ApplyFrame()
{
    const int typ = (chkFrameLeft->isChecked() ? 1 : 0) | (chkFrameRight->isChecked() ? 2 : 0) |
                    (chkFrameTop->isChecked() ? 4 : 0) | (chkFrameBottom->isChecked() ? 8 : 0);
    Apply("Frame.Typ", QString::number(typ));
    Apply("Frame.Width", FormatReportNumber(spnFrameWidth->value()));
}

// Name, height and style are written as three separate attributes, whichever editor changed.
void TReportPropertyPanel::ApplyFont()
{
    Apply("Font.Name", cmbFontName->currentText());
    // Font heights are stored as negative pixels at 96 per inch.
    Apply("Font.Height", QString::number(-std::lround(spnFontSize->value() * 96.0 / 72.0)));
    // Strike-out has no editor here, so its bit is taken from the object's current definition to
    // keep it.
    const auto def = Object() ? ReadObjectDef(*Object()) : std::nullopt;
    // Bits are bold 1, italic 2, underline 4, strike-out 8. Bold with underline gives 5.
    const int style = (chkBold->isChecked() ? 1 : 0) | (chkItalic->isChecked() ? 2 : 0) |
                      (chkUnderline->isChecked() ? 4 : 0) | (def && def->Font.StrikeOut ? 8 : 0);
    Apply("Font.Style", QString::number(style));
}
