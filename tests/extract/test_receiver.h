// The tests' progress receiver: it keeps every report it gets in the Receiver
// that the record's `component` points to, and asks to stop at one index.
#pragma once

#include "extract/extraction_progress.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace setup::test {

struct Report {
    int32_t doneIndex;
    int32_t entryCount;
    std::string path;
    bool operator==(const Report& other) const {
        return doneIndex == other.doneIndex && entryCount == other.entryCount && path == other.path;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Report& report) {
    return out << "(" << report.doneIndex << ", " << report.entryCount << ", " << report.path << ")";
}

struct Receiver {
    std::vector<Report> reports;
    int32_t stopAt = -1;
};

inline void Record(int32_t doneIndex, int32_t entryCount, const char* path,
                   extract::ExtractionProgress& record) {
    auto* receiver = static_cast<Receiver*>(record.component);
    receiver->reports.push_back({doneIndex, entryCount, path ? path : ""});
    if (doneIndex == receiver->stopAt) record.RequestStop(1);
}

}  // namespace setup::test
