// The event queue's storage: records in arrival order, in fixed chunks that come straight from
// the system and go back to it as soon as they are drained, so that a burst leaves no memory
// behind. A chunk of a plain allocator would stay in malloc's arenas (the card's thread makes
// them, the window's frees them), which is where a burst's memory used to stay. One chunk is
// kept while the queue is empty. Not synchronised: the queue guards it.
#pragma once

#include "card/core/EventQueue.h"

#include <cstddef>

class CRecordChunks {
public:
    static constexpr size_t kRecordsPerChunk = 2048;

    CRecordChunks() = default;
    ~CRecordChunks();
    CRecordChunks(const CRecordChunks&) = delete;
    CRecordChunks& operator=(const CRecordChunks&) = delete;

    void Push(EventRecord&& record);
    // Moves the oldest record out. Not on an empty store.
    EventRecord Pop();
    void Clear();
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    // Chunks held, the empty one kept included (for tests of the give-back).
    size_t Chunks() const { return m_chunks; }

private:
    struct Chunk;
    Chunk* NewChunk();
    void FreeChunk(Chunk* chunk);

    Chunk* m_head = nullptr; // the oldest records; m_headIndex is the next to pop
    Chunk* m_tail = nullptr; // the newest; m_tailIndex is the next free slot
    size_t m_headIndex = 0;
    size_t m_tailIndex = 0;
    size_t m_size = 0;
    size_t m_chunks = 0;
};
