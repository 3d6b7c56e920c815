/*
 * Checks the text logged for a caught exception of any type. Engine exceptions show their kind and
 * message, standard ones their what() text, and anything else a fixed phrase.
 */
#include "engine/core/Exception.h"
#include "engine/core/ExceptionLog.h"
#include "engine/core/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;

TEST(ExceptionLog, NamesEngineExceptionsByKindOthersByWhatAndTheRestAsUnknown) {
    struct Case {
        // A function that throws lets one table hold exceptions of unrelated types, even a plain
        // int.
        std::function<void()> raise;
        const char* logged;
    };
    const Case cases[] = {
        {[] { throw KeyNotFoundException("no such save"); },
         "Loader: KeyNotFoundException: no such save"},
        {[] { throw std::out_of_range("index 3"); }, "Loader: exception: index 3"},
        {[] { throw 3; }, "Loader: unknown exception"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        try {
            c.raise();
        } catch (...) {
            // The call has to stay inside the handler, because the exception being handled exists
            // as the current one only there.
            LogCurrentException(nullptr, "Loader");
        }
        // The capture is new for each case, and ElementsAre demands exactly one message, so a
        // duplicate entry fails too.
        EXPECT_THAT(log.Messages(LogType::Exception), ElementsAre(c.logged));
    }
}

} // namespace
} // namespace engine
