#include "game/core/open_url.h"

#include "engine/app/application.h"

namespace vesk {

// A refused URL is logged by the engine; a button has nobody to tell.
void OpenURL::LoadURL(const std::string& url) { (void)engine::Application::OpenURL(url); }

}  // namespace vesk
