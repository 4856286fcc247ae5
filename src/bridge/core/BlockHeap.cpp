/*
 * Serves blocks from malloc and free through one shared heap object, built on the first call to
 * GeneralHeap.
 */
#include "bridge/core/BlockHeap.h"

#include <cstdlib>

namespace {

class CGeneralHeap final : public IBlockHeap {
public:
    uint8_t* Allocate(size_t bytes) override { return static_cast<uint8_t*>(std::malloc(bytes)); }
    void Release(uint8_t* block) override { std::free(block); }
};

} // namespace

IBlockHeap& GeneralHeap() {
    static CGeneralHeap heap;
    return heap;
}
