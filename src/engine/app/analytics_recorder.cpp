/*
 * Ties registration with Analytics to object lifetime: the constructor attaches and the destructor
 * detaches.
 */
#include "engine/app/analytics_recorder.h"

#include "engine/app/analytics.h"

namespace engine {

AnalyticsRecorder::AnalyticsRecorder() { Analytics::Attach(this); }
AnalyticsRecorder::~AnalyticsRecorder() { Analytics::Detach(this); }

}  // namespace engine
