#pragma once

class QNImageView;

// The observer of a photo slot (the photo grid).
class QNImageViewDelegate {
public:
    virtual ~QNImageViewDelegate() = default;
    virtual void deleteImageWithView(QNImageView* view) { (void)view; }
};
