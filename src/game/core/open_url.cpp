#include "game/core/open_url.h"

#include "engine/app/application.h"
#include "engine/core/type_builder.h"

namespace vesk {

// A refused URL is logged by the engine; a button has nobody to tell.
void OpenURL::LoadURL(const std::string& url) { (void)engine::Application::OpenURL(url); }

void OpenURL::RegisterType() {
  engine::Register<OpenURL>().Method("LoadURL", &OpenURL::LoadURL);
}

}  // namespace vesk
