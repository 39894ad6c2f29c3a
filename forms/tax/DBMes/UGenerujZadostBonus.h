#pragma once
// TGenerujZadostBonus: the body of both tax-bonus refund requests, the monthly "DPZMB1"
// (TGenerujMesicBonus) and the annual "DPZDB1" (TGenerujRocniBonus), in the writer style from the current
// record of the request data set "Bonus". Schemas: dpzmb1_epo2.xsd, dpzdb1_epo2.xsd. No Qt.
#include "forms/tax/UPisemnost.h"
#include "platform/core/types/TFormatSettings.h"
#include "platform/core/xml/TXmlDocument.h"

#include <string>

class TClientDataSet;

enum class TObdobiBonusu
{
    Mesic,
    Rok,
};

class TGenerujZadostBonus : public TGenerujPisemnost
{
public:
    virtual ~TGenerujZadostBonus() = default;

    /// Builds the whole document in memory; writes nothing to disk. A missing field or a value of another
    /// type raises the data set's error naming the field; a month outside 1-12 or a year outside 1-9999
    /// raises Exception naming the row and field, before anything is built.
    void Generuj() override;

    // The manager's open request data set; not owned.
    TClientDataSet* FDataSetBonus = nullptr;

protected:
    TGenerujZadostBonus(TObdobiBonusu Obdobi, const TFormatSettings& AFormatSettings);

private:
    void SlozVetaD(TXmlNode Veta, const TClientDataSet& Bonus) const;
    void SlozVetaV(TXmlNode Veta, const TClientDataSet& Bonus) const;

    TObdobiBonusu FObdobi;
};
