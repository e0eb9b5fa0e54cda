/*
 * Stamps renderers with rising generation numbers as they are constructed.
 */
#include <atomic>

#include "engine/render/Backend.h"

namespace eng {

namespace {
std::atomic<uint64_t> nextGeneration{1};
}

// The old value is taken: first 1, then 2.
Renderer::Renderer() : generation_(nextGeneration++) {}

}  // namespace eng
