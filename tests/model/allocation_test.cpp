// The model's operations work on fixed-size records and must not touch the heap. This executable
// replaces the global allocation functions with counting ones and runs long sequences of the
// window's model calls between two readings of the counter.

#include "model/design_code.h"
#include "model/fitting.h"
#include "model/model.h"
#include "model/performance.h"
#include "model/removal.h"

#include <cstddef>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// Plain unsynchronised counter, so a measured section has to stay on one thread. Releases are not
// counted; a test takes the difference between two readings.
std::size_t allocations = 0;

// malloc(0) may return null, which operator new would take for exhausted memory, so a request for
// 0 bytes becomes one for 1.
void* counted_malloc(std::size_t size) {
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}

// aligned_alloc expects a size that is a multiple of the alignment, hence the rounding up: 20
// bytes at alignment 16 give (20 + 15) / 16 * 16 = 32.
void* counted_aligned(std::size_t size, std::align_val_t align) {
    ++allocations;
    const auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}

} // namespace

void* operator new(std::size_t size) {
    if (void* p = counted_malloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
// Goes through the scalar form, so an array allocation raises the counter once and fails with the
// same exception.
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted_malloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted_malloc(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = counted_aligned(size, align)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
// Both malloc and aligned_alloc memory is released with free, which is why the sized, array and
// aligned forms below can all share this body.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace kvz {
namespace {

// Proves that the counting operators are really in use. Without it, a zero in the tests below
// could simply mean that nothing was being counted.
TEST(Allocation, CounterSeesTheHeap) {
    const std::size_t before = allocations;
    auto p = std::make_unique<int>(1);
    EXPECT_EQ(allocations - before, 1u);
}

TEST(Allocation, ModelOperationsAllocateNothing) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    // Filled before the first reading, because growing the vector allocates. Empty rows (kind id
    // -1) and kinds without a compartment are left out.
    std::vector<std::pair<int, int>> picks;
    for (const ComponentLevelRow& row : model->catalogue.level_rows) {
        if (row.kind_id != -1 && compartment_of(row.kind_id) != 0) {
            picks.emplace_back(row.kind_id, row.level);
        }
    }
    Model& m = *model;
    ShipState snapshot{};
    int fits = 0;
    int removals = 0;

    const std::size_t before = allocations;
    for (int hull_class = 0; hull_class < HullClassCount; ++hull_class) {
        const int max_level = m.catalogue.hull_classes[hull_class].max_level;
        for (int level = 1; level <= max_level; level += 3) {
            select_hull(m, static_cast<Race>(level % 4), level % 9, hull_class, level);
            for (std::size_t i = 0; i < picks.size(); ++i) {
                const auto [id, component_level] = picks[i];
                if (check_fit(m, id, component_level) == FitCheck::FitOk) {
                    fits += fit_component(m, id, component_level,
                                          used_entries(m.fitted, compartment_of(id)));
                }
                calc_dynamic(m, static_cast<int>(i % 50), -1, -1);
                take_snapshot(m, snapshot);
                // Every third part also triggers a removal, with compartments 1 to 4 and indices
                // -1 to 3, so refused removals are measured too. For i = 3 that is compartment 4,
                // index 2.
                if (i % 3 == 0) {
                    const CompartmentKind compartment = 1 + static_cast<int>(i % 4);
                    removals += remove_component(m, compartment, static_cast<int>(i % 5) - 1);
                }
            }
            for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
                // Removes entry 0 until the call refuses, which relies on the next entry being
                // reachable at index 0 again.
                while (remove_component(m, compartment, 0)) {
                    ++removals;
                }
            }
        }
    }
    // Read before the checks, since the test framework may allocate on its own.
    const std::size_t during = allocations - before;

    EXPECT_EQ(during, 0u);
    // Keeps the zero above meaningful: if nearly all fits or removals were refused, the working
    // paths would hardly have been measured.
    EXPECT_GT(fits, 500);
    EXPECT_GT(removals, 500);
}

TEST(Allocation, DesignCodesAllocateNothing) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    Model& m = *model;
    select_hull(m, Race::Silicoids, 8, 5, 3);
    const int parts[][2] = {{11, 3}, {15, 2}, {22, 3}, {41, 3}, {51, 1}, {63, 8}};
    for (const auto& part : parts) {
        ASSERT_TRUE(
            fit_component(m, part[0], part[1], used_entries(m.fitted, compartment_of(part[0]))));
    }
    DesignCodeText text;
    ASSERT_TRUE(write_design_code(design_of(m.ship, m.fitted), text));
    const std::string code(text.view());
    // Splits the code after 30 characters with a line break and two spaces and puts other text
    // around it, so the reader's skipping is measured as well.
    const std::string post =
        "Смотри:\r\n" + code.substr(0, 30) + "\n  " + code.substr(30) + " — пробуй";
    int read = 0;

    const std::size_t before = allocations;
    for (int i = 0; i < 1000; ++i) {
        // Hides the outer string of the same name. post was built from that string, so each pass
        // reads the same text whatever speed (0 to 150) was just written.
        DesignCode code = design_of(m.ship, m.fitted);
        code.speed_percent = i % 151;
        write_design_code(code, text);
        read += read_design_code(post, code) == CodeRead::Read;
    }
    const std::size_t during = allocations - before;

    EXPECT_EQ(during, 0u);
    EXPECT_EQ(read, 1000);
}

} // namespace
} // namespace kvz
