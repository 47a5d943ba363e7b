/*
 * Runs the shared course of the image commands: store the arguments, load an image, report the
 * outcome to the web page and the presenting page.
 */
#include "features/web-news/AbilityOpenUploadImageCommand.h"

void AbilityOpenUploadImageCommand::executeWithArguments(const QVariantMap& arguments)
{
    // Must come before loadImage, because an override may read arguments() at once.
    AbilityOpenCommand::executeWithArguments(arguments);
    loadImage();
}

void AbilityOpenUploadImageCommand::uploadImage(const QImage&)
{
    uploadImageFailWithErrorString(QStringLiteral("上传图片失败"));
}

void AbilityOpenUploadImageCommand::uploadImageFailWithErrorString(const QString&)
{
    executeJavascriptInWebViewIsSuccess(false);
    closeViewControllerLoadingAndPromptWithInfo(QStringLiteral("上传图片失败"));
}

void AbilityOpenUploadImageCommand::closeViewControllerLoadingAndPromptWithInfo(const QString& info)
{
    platform::ViewController* page = viewController();
    if (!page)
        return;
    // The methods are looked up by exact signature, so a page class needs no common interface,
    // only invokable methods of these names.
    const QMetaObject* meta = page->metaObject();
    if (meta->indexOfMethod("closeLoadView()") >= 0)
        QMetaObject::invokeMethod(page, "closeLoadView");
    if (meta->indexOfMethod("showTipInfo(QString)") >= 0)
        QMetaObject::invokeMethod(page, "showTipInfo", Q_ARG(QString, info));
}
