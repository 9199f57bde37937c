/*
 * Opens the C maths library and a library that does not exist, and checks that functions are found
 * by name and that failures name what was missing.
 */
#include "platform/common/shared_library.h"

#include <gmock/gmock.h>

#include <cmath>

namespace gloam {
namespace {

using testing::AllOf;
using testing::HasSubstr;

TEST(SharedLibrary, GivesTheFunctionsOfALibraryOpenedWhenFirstNeeded) {
    const SharedLibrary maths("libm.so.6", "maths");
    // A C symbol carries no type, so the signature given here must be the function's real one; a
    // wrong one would go unnoticed.
    EXPECT_EQ(maths.Function<double(double)>("cos")(0.0), 1.0);
    EXPECT_EQ(maths.File(), "libm.so.6");
}

TEST(SharedLibrary, SaysWhichLibraryOrFunctionIsMissing) {
    try {
        const SharedLibrary missing("libgloam-nowhere.so.7", "test tune");
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "opened a library that is not there";
    } catch (const LibraryMissing& failure) {
        EXPECT_THAT(failure.what(), AllOf(HasSubstr("test tune"), HasSubstr("libgloam-nowhere.so.7")));
    }
    const SharedLibrary maths("libm.so.6", "maths");
    try {
        maths.Function<void()>("gloam_no_such_function");
        ADD_FAILURE() << "found a function that is not there";
    } catch (const LibraryMissing& failure) {
        EXPECT_THAT(failure.what(), AllOf(HasSubstr("libm.so.6"), HasSubstr("gloam_no_such_function")));
    }
}

}  // namespace
}  // namespace gloam
