#include "app/TitleCanvas.h"

#include "platform/ui/Graphic.h"

void TitleCanvas::SetTitle(const std::string& title) {
    engine::Log::Info("TitleCanvas: ", title);
    if (engine::Text* text = titleText.get()) text->text = title;
}
