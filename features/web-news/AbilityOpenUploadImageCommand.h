#pragma once

#include "features/web-news/AbilityOpenCommand.h"

#include <QImage>

// The base of the image commands: running it stores the arguments and loads an image
// (nothing here). There is no upload service behind it, so an image handed to it is answered
// as a failed upload: failure, and the prompt "上传图片失败" through the presenting page's
// optional closeLoadView and showTipInfo(QString).
class AbilityOpenUploadImageCommand : public AbilityOpenCommand {
    Q_OBJECT
public:
    using AbilityOpenCommand::AbilityOpenCommand;

    void executeWithArguments(const QVariantMap& arguments) override;
    virtual void loadImage() {}
    virtual void uploadImage(const QImage& image);
    void uploadImageFailWithErrorString(const QString& errorString);
    void closeViewControllerLoadingAndPromptWithInfo(const QString& info);
};
