#include "platform/core/dataset/TDataPacketReadAhead.h"

#include <algorithm>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace DataPacketReadAhead {
namespace {

struct TEntry
{
    std::string Path;
    bool Read = false;
    bool Dropped = false;
    std::optional<TDataPacket> Packet;
    TFileStamp Stamp;
};

struct TState
{
    std::mutex Lock;
    std::condition_variable Changed;
    std::list<std::shared_ptr<TEntry>> Entries;
    std::vector<std::thread> Workers;

    ~TState()
    {
        DropAll();
        for (std::thread& worker : Workers)
            worker.join();
    }

    // A read under way goes on and drops its packet itself: nobody waits for a file no data set opened.
    void DropAll()
    {
        std::list<std::shared_ptr<TEntry>> dropped;
        {
            const std::lock_guard lock(Lock);
            dropped.swap(Entries);
            for (const auto& entry : dropped)
                entry->Dropped = true;
            Changed.notify_all();
        }
        // Nothing stores into a dropped entry any more; the worker may still hold it.
        for (const auto& entry : dropped)
            entry->Packet.reset();
    }

    std::shared_ptr<TEntry> Find(const std::string& path) const
    {
        const auto entry = std::find_if(Entries.begin(), Entries.end(),
                                        [&](const auto& entry) { return entry->Path == path; });
        return entry == Entries.end() ? nullptr : *entry;
    }
};

TState& State()
{
    static TState state;
    return state;
}

void ReadAll(const std::vector<std::shared_ptr<TEntry>>& entries)
{
    TState& state = State();
    for (const auto& entry : entries) {
        {
            // Dropped before its turn: nobody waits for it.
            const std::lock_guard lock(state.Lock);
            if (entry->Dropped)
                continue;
        }
        std::optional<TDataPacket> packet;
        TFileStamp stamp;
        try {
            packet = ReadDataPacketFile(entry->Path, stamp);
        } catch (...) {
            // The data set that opens the file reads it again and reports what is wrong with it.
        }
        const std::lock_guard lock(state.Lock);
        if (!entry->Dropped) {
            entry->Packet = std::move(packet);
            entry->Stamp = stamp;
        }
        entry->Read = true;
        state.Changed.notify_all();
    }
}

} // namespace

void Start(const std::vector<std::string>& paths)
{
    TState& state = State();
    std::vector<std::shared_ptr<TEntry>> fresh;
    const std::lock_guard lock(state.Lock);
    for (const std::string& path : paths)
        if (!state.Find(path)) {
            fresh.push_back(std::make_shared<TEntry>());
            fresh.back()->Path = path;
            state.Entries.push_back(fresh.back());
        }
    if (!fresh.empty())
        state.Workers.emplace_back(ReadAll, std::move(fresh));
}

std::optional<TDataPacket> Take(const std::string& path)
{
    TState& state = State();
    std::unique_lock lock(state.Lock);
    const std::shared_ptr<TEntry> entry = state.Find(path);
    if (!entry)
        return std::nullopt;
    // Out of the list, nothing drops it: its worker reads it and says so.
    state.Entries.remove(entry);
    state.Changed.wait(lock, [&] { return entry->Read; });
    std::optional<TDataPacket> packet = std::move(entry->Packet);
    const TFileStamp stamp = entry->Stamp;
    lock.unlock();
    if (packet && FileStampOf(path) != stamp)
        packet.reset();
    return packet;
}

void Discard()
{
    State().DropAll();
}

} // namespace DataPacketReadAhead
