#pragma once
// The zoom bar: a minus button, a slider over the zoom range and a plus
// button. Moving it hands the new factor to its action object (not owned).
#include <QWidget>

class QSlider;
class QToolButton;

// What a zoom bar tells its owner. The first operation is kept for callers
// that want the bar's part clicks; the second gets the chosen factor.
class IBmpZoomBarAction {
public:
    virtual ~IBmpZoomBarAction() = default;
    virtual void OnZoomBarPart(int part) = 0;
    virtual void OnZoomBarZoom(double* factor) = 0;
};

class CBmpZoomBar : public QWidget {
    Q_OBJECT
public:
    explicit CBmpZoomBar(QWidget* parent = nullptr);

    // Largest and smallest factor, the step of one button press, and the
    // factor the bar starts at.
    void SetRange(double largest, double smallest, double step, double start);
    double GetLargest() const { return m_max; }
    double GetSmallest() const { return m_min; }
    double GetStep() const { return m_step; }
    // Shows a factor (clamped to the range) without telling the action.
    void SetZoom(double factor);
    double GetZoom() const { return m_zoom; }
    void SetAction(IBmpZoomBarAction* action) { m_action = action; }
    IBmpZoomBarAction* GetAction() const { return m_action; }
    // As a user would: one step in or out, or the slider to a factor.
    void StepIn();
    void StepOut();
    void Choose(double factor);

private:
    void Sync();
    QToolButton* m_minus;
    QSlider* m_slider;
    QToolButton* m_plus;
    IBmpZoomBarAction* m_action = nullptr;
    double m_max = 5.0;
    double m_min = 0.05;
    double m_step = 0.1;
    double m_zoom = 1.0;
    bool m_syncing = false;
};
