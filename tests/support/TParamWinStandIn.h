#pragma once
// The legacy application's side of the hand-off, for tests: it makes the hand-off file (a data file of
// 2-byte records, not indexed) and holds it open exclusively while it "runs".
#include <string>

class TParamWinStandIn
{
public:
    explicit TParamWinStandIn(std::string path) : FPath(std::move(path)) {}
    ~TParamWinStandIn() { Release(); }
    TParamWinStandIn(const TParamWinStandIn&) = delete;
    TParamWinStandIn& operator=(const TParamWinStandIn&) = delete;

    /// Header with the count and length 2, then records whose two bytes are 0 (or the given filler).
    void Create(int records, char filler = '\0') const;
    /// A header with count 0 (a file the legacy application left without records).
    void CreateWithoutRecords() const;
    /// The header of an indexed file (count negated) with its records of 2 bytes.
    void CreateIndexed(int records) const;
    /// Raw bytes, for damaged files.
    void CreateBytes(const std::string& bytes) const;

    /// Opens the file and locks it as the legacy application does; the hand-off cannot open it meanwhile.
    void Hold();
    void Release();
    bool IsHeld() const { return FHandle >= 0; }

    std::string Bytes() const;
    const std::string& Path() const { return FPath; }

private:
    std::string FPath;
    int FHandle = -1;
};
