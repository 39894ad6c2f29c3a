#pragma once
// IVstupTransfer: the input side of a transfer, a source of record objects read line by line.
#include "legacydb/UTransferInterface.h"

#include <memory>

class IVstupTransfer
{
public:
    virtual ~IVstupTransfer() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual bool Eof() const = 0;
    /// Number of lines after the header lines, blank ones included.
    virtual int Count() const = 0;
    /// Index of the current line, counted from 0 with the header lines.
    virtual int CisloAktVety() const = 0;
    /// A new record object filled from the current line; the caller owns it.
    virtual std::unique_ptr<TVetaTransfer> Veta() = 0;
};
