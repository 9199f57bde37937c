// Counts the costly steps of the interface, so that tests and benchmarks can show that a still screen takes none.
#pragma once

namespace gloam {

struct WorkCounters {
    static inline long shapings = 0;
    static inline long typesettings = 0;
    static inline long arrangements = 0;
    static inline long surveys = 0;  // of one widget each

    static long Total() { return shapings + typesettings + arrangements; }
};

}  // namespace gloam
