import java.util.Scanner;

public class Average {
    public static void main(String[] args) {
        Scanner in = new Scanner(System.in);
        double total = 0;
        int count = 0;
        while (in.hasNextDouble()) {
            total += in.nextDouble();
            count++;
        }
        System.out.println(count == 0 ? "no numbers" : "mean " + total / count);
    }
}
