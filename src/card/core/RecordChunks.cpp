/*
 * Keeps records first in, first out in a linked list of mmap'd chunks. Push constructs a record in
 * the tail's next raw slot; Pop moves one out at the head and unmaps a chunk once its last slot is
 * taken, unless the store is then empty.
 */
#include "card/core/RecordChunks.h"

#include <memory>
#include <new>
#include <utility>

#include <sys/mman.h>

struct CRecordChunks::Chunk {
    Chunk* next = nullptr;
    // Raw bytes: a record lives in a slot only from the placement new in Push to the destroy_at in
    // Pop.
    alignas(EventRecord) std::byte slots[kRecordsPerChunk * sizeof(EventRecord)];

    EventRecord* At(size_t i) {
        return std::launder(reinterpret_cast<EventRecord*>(slots + i * sizeof(EventRecord)));
    }
    void* Slot(size_t i) { return slots + i * sizeof(EventRecord); }
};

CRecordChunks::~CRecordChunks() {
    Clear();
    // After Clear at most one chunk is left, so freeing the head is enough; it is null if nothing
    // was ever pushed.
    FreeChunk(m_head);
}

CRecordChunks::Chunk* CRecordChunks::NewChunk() {
    void* memory =
        ::mmap(nullptr, sizeof(Chunk), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        throw std::bad_alloc();
    }
    ++m_chunks;
    return new (memory) Chunk;
}

void CRecordChunks::FreeChunk(Chunk* chunk) {
    if (chunk == nullptr) {
        return;
    }
    chunk->~Chunk();
    ::munmap(chunk, sizeof(Chunk));
    --m_chunks;
}

void CRecordChunks::Push(EventRecord&& record) {
    if (m_tail == nullptr) {
        m_head = m_tail = NewChunk();
        m_headIndex = m_tailIndex = 0;
    } else if (m_tailIndex == kRecordsPerChunk) {
        // Made only when a record is about to go in, so Pop can follow next without a null check
        // while records remain.
        Chunk* chunk = NewChunk();
        m_tail->next = chunk;
        m_tail = chunk;
        m_tailIndex = 0;
    }
    new (m_tail->Slot(m_tailIndex)) EventRecord(std::move(record));
    ++m_tailIndex;
    ++m_size;
}

EventRecord CRecordChunks::Pop() {
    EventRecord* slot = m_head->At(m_headIndex);
    EventRecord record = std::move(*slot);
    // A moved-from record still needs its destructor before the slot is reused or unmapped.
    std::destroy_at(slot);
    ++m_headIndex;
    --m_size;
    if (m_size == 0) {
        // The one chunk left starts again from its first slot.
        m_headIndex = m_tailIndex = 0;
    } else if (m_headIndex == kRecordsPerChunk) {
        Chunk* drained = m_head;
        m_head = m_head->next;
        m_headIndex = 0;
        FreeChunk(drained);
    }
    return record;
}

void CRecordChunks::Clear() {
    while (m_size != 0) {
        Pop();
    }
}
